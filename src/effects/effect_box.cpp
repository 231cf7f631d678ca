#include "effects/effect_box.h"

#include "effects/magnify.h"

namespace zv {

EffectBox effectBoxFor(int left, int top, int right, int bottom, int magnifyMode) {
  const bool binocular = magnifyMode == kMagnifyBinocular;
  EffectBox b;
  const int width = right - left;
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

}  // namespace zv
