/*
 * Helpers that take a selection setting by value and return it adjusted to the frame and the drawn
 * template, or derive from the selection the overlay offset and the match threshold.
 */
#include "tracking/selection_rules.h"

#include <algorithm>

namespace zv {

SearchLimitArea keepSearchAreaValid(SearchLimitArea a, float frameWidth, float frameHeight,
                                    cv::Size templ) {
  if (a.left + a.width > frameWidth - 1) --a.width;
  if (a.top + a.height > frameHeight - 1) --a.height;
  if (a.width < templ.width) a.width = templ.width;
  if (a.height < templ.height) a.height = templ.height;
  return a;
}

SearchLimitArea searchAreaAroundTemplate(cv::Rect t, float frameWidth, float frameHeight) {
  // A template at x 100 and 40 wide in a 640-wide frame gives right 180 and left 60, so the area
  // starts 120 wide.
  const int right = std::min(t.x + 2 * t.width, static_cast<int>(frameWidth) - 1);
  const int bottom = std::min(t.y + 2 * t.height, static_cast<int>(frameHeight) - 1);
  const int left = std::max(t.x - t.width, 0), top = std::max(t.y - t.height, 0);
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

TemplateLimits keepTemplateLimitsInLine(TemplateLimits l, int w) {
  if (l.maxWidth <= w + 10) l.maxWidth = w + 11;
  if (l.minWidth < 10) l.minWidth = 10;
  // The floor of 10 comes before the cap, so a template 15 wide ends with minWidth 5.
  if (l.minWidth > w - 10) l.minWidth = w - 10;
  if (l.refreshFrames < 1) l.refreshFrames = 1;
  return l;
}

cv::Point overlayOffset(cv::Point first, cv::Point second, cv::Point chosen) {
  return {first.x + (second.x - first.x) / 2 - chosen.x,
          first.y + (second.y - first.y) / 2 - chosen.y};
}

float matchThresholdFromAccuracy(int matchAccuracy) {
  // Accuracy 900 gives 0.1000001.
  return static_cast<float>((1000 - matchAccuracy) * 0.001 + 0.0000001);
}

}  // namespace zv
