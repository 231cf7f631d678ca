/*
 * Derives the effect box from a clicked rectangle and keeps a tracked point's box sized with its
 * object. effectBoxFor gives the box size and the fixed centre, and pointBoxWindow centres that
 * size on a point. followObjectPixels rescales the set-up size by how much the object pixels' box
 * has changed since the first found frame.
 */
#include "effects/effect_box.h"

#include <algorithm>
#include <cmath>

#include "effects/magnify.h"

namespace zv {

EffectBox effectBoxFor(int left, int top, int right, int bottom, MagnifyShape magnifyMode) {
  const bool binocular = magnifyMode == kMagnifyBinocular;
  EffectBox b;
  const int width = right - left;
  // The binocular box is 2:1, with its centre a quarter of the width below the top. For example,
  // left 100 and right 300 give 200x100 centred at (200, top + 50).
  b.size = {width, binocular ? static_cast<int>(width * 0.5) : bottom - top};
  b.fixedCentre = {
      left + static_cast<int>(width * 0.5),
      top + (binocular ? static_cast<int>(width * 0.25) : static_cast<int>(b.size.height * 0.5))};
  return b;
}

cv::Rect pointBoxWindow(cv::Point centre, cv::Size box) {
  return {static_cast<int>(centre.x - box.width * 0.5),
          static_cast<int>(centre.y - box.height * 0.5), box.width, box.height};
}

void followObjectPixels(FollowedBox& box, cv::Rect objectPixels, bool found) {
  // `current` starts as `start`, so a box never found yet still has a size.
  if (box.current.empty()) box.current = box.start;
  if (!found || objectPixels.empty()) return;
  if (box.firstPixels.empty()) {
    box.firstPixels = objectPixels.size();
    return;
  }
  // Each axis is scaled on its own and kept at 1 or more. For example, start 80x40, first pixels
  // 20x10 and pixels now 30x10 give 120x40.
  box.current = {
      std::max(1, static_cast<int>(std::lround(static_cast<double>(box.start.width) *
                                               objectPixels.width / box.firstPixels.width))),
      std::max(1, static_cast<int>(std::lround(static_cast<double>(box.start.height) *
                                               objectPixels.height / box.firstPixels.height)))};
}

}  // namespace zv
