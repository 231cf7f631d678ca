/*
 * Implements the workshop's overlay tools: the per-pixel colour key test, the starting placement
 * mask, and painting that mask with a click rectangle or a square brush. Both painting paths clip
 * to the mask through one helper, so coordinates outside the frame are cut, not rejected.
 */
#include "stages/overlay_settings.h"

#include <algorithm>

namespace zv {
namespace {

// A channel matches inside the closed range key ± tolerance, or when its value is in the list. For
// example, key 100 with tolerance 5 accepts 95 to 105, and an empty list adds nothing.
bool channelMatches(int value, int key, int tolerance, const std::vector<int>& list) {
  if (key - tolerance <= value && value <= key + tolerance) return true;
  return std::find(list.begin(), list.end(), value) != list.end();
}

void fill(cv::Mat& mask, const cv::Rect& wanted, int value) {
  // If the rectangle lies wholly outside the mask, the intersection is empty and nothing is
  // painted.
  const cv::Rect inside = wanted & cv::Rect({}, mask.size());
  if (!inside.empty()) mask(inside).setTo(value);
}

}  // namespace

OverlayKey overlayKeyOf(const StartOptions& options, const PanelSettings& panels) {
  OverlayKey k;
  k.on = options.WorkshopColorPanelOn != 0;
  k.blue = panels.KeyBlue;
  k.green = panels.KeyGreen;
  k.red = panels.KeyRed;
  k.toleranceBlue = panels.KeyToleranceBlue;
  k.toleranceGreen = panels.KeyToleranceGreen;
  k.toleranceRed = panels.KeyToleranceRed;
  k.listMode = panels.KeyListMode;
  k.listBlue = panels.KeyListBlue;
  k.listGreen = panels.KeyListGreen;
  k.listRed = panels.KeyListRed;
  return k;
}

bool overlayKeyTest(const OverlayKey& key, const uchar* pixel) {
  if (!key.on) return false;
  const bool matches[3] = {channelMatches(pixel[0], key.blue, key.toleranceBlue, key.listBlue),
                           channelMatches(pixel[1], key.green, key.toleranceGreen, key.listGreen),
                           channelMatches(pixel[2], key.red, key.toleranceRed, key.listRed)};
  const bool all = matches[0] && matches[1] && matches[2];
  // listMode 0 excludes a pixel when all three channels match. Any other value excludes it when at
  // least one channel fails.
  return key.listMode == 0 ? all : !all;
}

cv::Mat initialOverlayMask(cv::Size frame, bool placementPanelOn) {
  return cv::Mat(frame, CV_8U, cv::Scalar(placementPanelOn ? 1 : 0));
}

void paintMaskRectangle(cv::Mat& mask, ClickRectangle& rect, int& rectState, int value) {
  // A right edge of -1 means no rectangle, so the mask, the rectangle and its state are all left
  // untouched.
  if (rect.right == -1) return;
  // The two-point cv::Rect excludes its second corner, hence the +1. Left 2 and right 4 fill
  // columns 2, 3 and 4.
  if (rect.right > rect.left && rect.bottom > rect.top)
    fill(mask, cv::Rect(cv::Point(rect.left, rect.top), cv::Point(rect.right + 1, rect.bottom + 1)),
         value);
  // A degenerate rectangle paints nothing but is still reset.
  rect.right = -1;
  rectState = 0;
}

void paintMaskBrush(cv::Mat& mask, cv::Point at, int radius, int value) {
  // Radius 12 gives a 25 by 25 square centred on `at`, and radius 0 gives one pixel.
  fill(mask, cv::Rect(at.x - radius, at.y - radius, 2 * radius + 1, 2 * radius + 1), value);
}

}  // namespace zv
