// The overlay settings of the workshop: which pixels of the second picture
// take part in the blends of the first page (slots 16 to 20).
//
// Two tools, never both: the placement panel with its mask, painted in the
// window "video" (1 closes a pixel to the blend, 0 opens it; the mask starts
// closed everywhere), and the colour panel with its key colour, tolerances
// and value lists. Without either tool every pixel takes part.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "state/click_rectangle.h"
#include "state/panel_settings.h"
#include "state/start_options.h"

namespace zv {

// The colour panel's key as the key test reads it.
struct OverlayKey {
  bool on = false;  // the colour panel is the workshop's overlay tool
  int blue = 0, green = 0, red = 0;
  int toleranceBlue = 0, toleranceGreen = 0, toleranceRed = 0;
  // 0: the key colour is transparent (excluded when all channels match);
  // 1: only the key colour is blended (excluded when a channel does not).
  int listMode = 0;
  std::vector<int> listBlue, listGreen, listRed;
};

OverlayKey overlayKeyOf(const StartOptions& options, const PanelSettings& panels);

// Whether the second picture's pixel (blue, green, red) takes no part in the
// blend. A channel matches within key +- tolerance or when its value is in
// the channel's list.
bool overlayKeyTest(const OverlayKey& key, const uchar* pixel);

// The mask when the workshop starts: 8-bit, frame-sized, 1 everywhere with
// the placement panel (nothing blended until painted open), else 0.
cv::Mat initialOverlayMask(cv::Size frame, bool placementPanelOn);

// A complete click rectangle (right edge not -1) fills rows top..bottom and
// columns left..right, inclusive and cut to the mask, with `value` when it is
// not empty; then the rectangle is reset so the next right click starts anew.
void paintMaskRectangle(cv::Mat& mask, ClickRectangle& rect, int& rectState, int value);

// The brush: the square of half-size `radius` around `at`, cut to the mask.
void paintMaskBrush(cv::Mat& mask, cv::Point at, int radius, int value);

}  // namespace zv
