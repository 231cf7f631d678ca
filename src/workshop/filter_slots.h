// The filters of the first page of the workshop, one function per slot. Each
// works in place on an 8-bit blue-green-red picture, on the rows and columns
// of `region` only (a rectangle inside the picture, not empty; the pipeline
// cuts the slot's rectangle to the picture and skips an empty one), with the
// slot's level P.
//
// The arithmetic is the workshop's own: a pixel is read as three doubles,
// every formula is evaluated with the precision it names (single precision
// where a constant is given in single precision) and the result is stored
// truncated toward zero, clamped to 0..255 where a filter can leave that
// range. The mean of a pixel is (blue + green + red) / 3 in double
// precision; "the mean in single precision" is that value converted to float.
// Some slots use tables or integer shortcuts; the tests compare each with the
// plain formula on random pictures.
#pragma once

#include <functional>
#include <opencv2/core.hpp>

namespace zv {

enum FilterSlotNumber : int {
  kSlotPosterize = 1,
  kSlotInvertChannels = 2,
  kSlotBrightness = 3,
  kSlotContrast = 4,
  kSlotSaturation = 5,
  kSlotBoxBlur = 6,
  kSlotRedShift = 7,
  kSlotGreenShift = 8,
  kSlotBlueShift = 9,
  kSlotFlipHorizontal = 10,
  kSlotFlipVertical = 11,
  kSlotCornerBlend = 12,
  kSlotEdgeTrace = 13,
  kSlotMirrorLeftRight = 14,
  kSlotMirrorTopBottom = 15,
  kSlotImageBlend = 16,
  kSlotBrightnessTransfer = 17,
  kSlotColorTransfer = 18,
  kSlotMeanSet = 19,
  kSlotChromaMap = 20,
  kSlotBrightnessInvert = 21,
  kSlotMemoryImage = 22,
  kSlotFrameTrail = 23,
  kSlotCryptography = 24,
  kSlotPaletteReduce = 25,
  kSlotCellArt = 26,
  kSlotGain = 27,
  kSlotRedGain = 28,
  kSlotGreenGain = 29,
  kSlotBlueGain = 30,
  kSlotFlatEdgeMap = 31,
  kSlotSizeValueWidth = 32,
  kSlotSizeValueHeight = 33,
  kSlotDiscWarp = 34,
  kSlotThresholdCollect = 35,
  kSlotProfileGraph = 36,
  kSlotRowChart = 37,
  kSlotDominantChannel = 38,
  kSlotLensWarp = 39,
  kSlotLensRadius = 40,
};

// ---- Tone (filter_slots_tone.cpp) ----

// Slot 1, for P > 1: each channel quantised to int(c * (1/P)) * P, then the
// brightness lost is partly given back: d = int((mean before - mean after)
// * 0.33333334) with both means and the product in single precision, added to
// every channel and capped at 255. withoutCorrection leaves d at 0.
void posterize(cv::Mat& image, const cv::Rect& region, int level, bool withoutCorrection);
// Slot 2: 255 - c for the channels P chooses: 1 red, 2 green, 3 blue, 4 green
// and red, 5 blue and green, 6 blue and red, 7 all three.
void invertChannels(cv::Mat& image, const cv::Rect& region, int level);
// Slot 3: every channel + (P - 256), clamped.
void brightness(cv::Mat& image, const cv::Rect& region, int level);
// Slots 7, 8, 9: one channel + (P - 256), clamped; channel 2 red, 1 green, 0 blue.
void channelShift(cv::Mat& image, const cv::Rect& region, int level, int channel);
// Slot 4: with the mean m and the arithmetic in single precision, every
// channel + int((m - 128) * (P - 256) * 0.007874016) when m >= 128, else
// - int((127 - m) * (P - 256) * 0.007874016); clamped.
void contrast(cv::Mat& image, const cv::Rect& region, int level);
// Slot 5: s = (P - 256) / 255 in single precision; each channel becomes
// ((2s + 3) * c - s * (o1 + o2)) / 3 with (2s + 3) in single precision and the
// rest in double, o1 and o2 the other two channels; clamped.
void saturation(cv::Mat& image, const cv::Rect& region, int level);

// ---- Neighbourhood (filter_slots_area.cpp) ----

// Slot 6: from a copy, the average of the (2P + 1) x (2P + 1) pixels around
// each pixel that lie inside the region.
void boxBlur(cv::Mat& image, const cv::Rect& region, int level);
// Slot 12: from a copy, blocks of P x P pixels from the region's top-left
// corner; with n = P - 1 and the block's corners TL, TR (n columns right), BL
// (n rows down) and BR, the pixel at column offset i and row offset j takes
// (TL (n-i)(n-j) + TR j(n-i) + BL i(n-j) + BR i j) / n^2, written where it
// lies inside the region. A corner outside the region keeps the value it had
// for the previous block (black before the first). P = 1 changes nothing.
void cornerBlend(cv::Mat& image, const cv::Rect& region, int level);
// Slot 13, T = P - 1: each pixel takes its right neighbour's colour when a
// channel differs from it by T or more, else black (the last column compares
// with itself); then, from a copy taken before, each pixel that differs from
// the one below by T or more in a channel takes that lower pixel's colour
// (the bottom row compares with itself).
void edgeTrace(cv::Mat& image, const cv::Rect& region, int level);

// ---- Geometry (filter_slots_geometry.cpp) ----

// Slot 10: from a copy, column regionRight - 1 - i takes column i of the
// picture (counted from the picture's left edge), i = 0 .. width - 1.
void flipHorizontal(cv::Mat& image, const cv::Rect& region);
// Slot 11: from a copy, row regionBottom - 1 - j takes row j of the picture
// (counted from its top edge), j = 0 .. height - 1, within the region's columns.
void flipVertical(cv::Mat& image, const cv::Rect& region);
// Slot 14: every column x >= (left + right) / 2 takes column left + right - 1 - x.
void mirrorLeftRight(cv::Mat& image, const cv::Rect& region);
// Slot 15: every row y >= (top + bottom) / 2 takes row top + bottom - 1 - y.
void mirrorTopBottom(cv::Mat& image, const cv::Rect& region);

// ---- With the second picture (filter_slots_second.cpp) ----

// Where the second picture s lies over the frame: `s` is frame-sized, already
// placed (see placeSecondPicture); `writable` is empty (every pixel may be
// written) or an 8-bit frame-sized mask, nonzero where the pixel may be written.
struct SecondPictureAtFrame {
  cv::Mat s;
  cv::Mat writable;
};

// Slot 16: ((255 - P) * 0.003921569) * p + (P * 0.003921569) * s, the weights
// in single precision.
void imageBlend(cv::Mat& image, const cv::Rect& region, int level,
                const SecondPictureAtFrame& second);
// Slot 17: k = P * 0.003921569 and the means in single precision; every
// channel + (mean(p) - mean(s)) * k, or + (mean(s) - mean(p)) * k when
// towardSecond; clamped.
void brightnessTransfer(cv::Mat& image, const cv::Rect& region, int level,
                        const SecondPictureAtFrame& second, bool towardSecond);
// Slot 18: mix = the blend of slot 16 (not rounded); every channel becomes
// mix + (mean(p) - mean(mix)); clamped.
void colorTransfer(cv::Mat& image, const cv::Rect& region, int level,
                   const SecondPictureAtFrame& second);
// Slot 19: without a second picture (second == nullptr) every channel
// c - (m - P); with one p + s - mean(s) - 255 + P; clamped.
void meanSet(cv::Mat& image, const cv::Rect& region, int level, const SecondPictureAtFrame* second);
// Slot 20: g = int((max channel - min channel) * (2000 - P) * 0.00390625);
// without a second picture the pixel becomes (g, g, g), with one s + g;
// clamped.
void chromaMap(cv::Mat& image, const cv::Rect& region, int level,
               const SecondPictureAtFrame* second);

// How the second picture is laid over the frame.
struct SecondPlacement {
  bool shifted = false;  // shift and scale apply (second video with the placement panel)
  int shiftX = 0;
  int shiftY = 0;
  int scalePercent = 100;
};

// The second picture as seen from each frame pixel (x, y): with a placement,
// the picture scaled by scalePercent * 0.01 (bilinear, when that factor is not
// 1) read at (x + shiftX, y + shiftY), black where that point is negative or
// not below the scaled size minus 1; without one, read at (x, y), black where
// the picture is smaller than the frame.
// A picture of the frame's size without a placement is returned as it is,
// sharing its pixels.
cv::Mat placeSecondPicture(const cv::Mat& picture, cv::Size frameSize,
                           const SecondPlacement& placement);

}  // namespace zv
