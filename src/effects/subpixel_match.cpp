#include "effects/subpixel_match.h"

#include <algorithm>
#include <cmath>

namespace zv {

double peakFraction(double before, double at, double after, CostShape shape) {
  if (!(at <= before && at <= after)) return 0.0;
  // A V through the lower side and its mirror for absolute costs; the
  // parabola through all three for squared ones.
  const double spread = shape == CostShape::kAbsolute ? 2.0 * (std::max(before, after) - at)
                                                      : 2.0 * (before - 2.0 * at + after);
  if (!(spread > 0.0)) return 0.0;
  return std::clamp((before - after) / spread, -0.5, 0.5);
}

AnchoredCut anchoredCut(cv::Point2d matchedCentre, cv::Point2d offset, cv::Size size) {
  const cv::Point2d objectPoint = matchedCentre - offset;
  const cv::Point2d half(size.width / 2.0, size.height / 2.0);
  const cv::Point corner(static_cast<int>(std::lround(objectPoint.x - half.x)),
                         static_cast<int>(std::lround(objectPoint.y - half.y)));
  return {cv::Rect(corner, size), cv::Point2d(corner) + half - objectPoint};
}

}  // namespace zv
