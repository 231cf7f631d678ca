// The panel bitmaps by name. German bitmaps carry the prefix 'd'.
#pragma once

#include <array>

namespace zv {
// Hand-aligned tables.
// clang-format off

inline constexpr int kPanelImageCount = 26;

// Index of each panel bitmap in kPanelImageNames and PanelImagePaths.
enum PanelImage : int {
  kPanelTemp = 0, kPanelFrame, kPanelRgb1, kPanelRgb, kPanelCanny, kPanelBrig, kPanelBrig1,
  kPanelBrig2, kPanelTemp2, kPanelOverlay, kPanelStab, kPanelStab2, kPanelThreshold,
  kPanelThresholdB, kPanelThreshold2, kPanelThresholdB2, kPanelMosaic, kPanelMagnify,
  kPanelColor, kPanelColor2, kPanelColor3, kPanelOverlay2, kPanelFrameTmp, kPanelFrameTmp2,
  kPanelAna, kPanelCrypt
};

inline constexpr std::array<const char*, kPanelImageCount> kPanelImageNames{
    "temp.bmp",      "frame.bmp",      "rgb1.bmp",       "rgb.bmp",      "canny.bmp",
    "brig.bmp",      "brig1.bmp",      "brig2.bmp",      "temp2.bmp",    "overlay.bmp",
    "stab.bmp",      "stab2.bmp",      "threshold.bmp",  "thresholdb.bmp",
    "threshold2.bmp", "thresholdb2.bmp", "mosaic.bmp",   "magnify.bmp",  "color.bmp",
    "color2.bmp",    "color3.bmp",     "overlay2.bmp",   "frame_tmp.bmp", "frame_tmp2.bmp",
    "ana.bmp",       "crypt.bmp"};

// clang-format on
}  // namespace zv
