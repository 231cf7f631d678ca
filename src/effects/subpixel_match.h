// Where a refreshed template is cut so that it stays on the object. A match
// is found at whole pixels; cutting the refreshed template at the matched
// whole-pixel window moves it against the object by the rounding of the
// match each time, and those moves add up over the refreshes. Here the match
// is measured to a fraction of a pixel, and the template carries how far its
// centre lies off the object point it was first centred on; the next cut is
// placed at the whole pixel nearest to that point, so the offset never grows
// beyond half a pixel (plus the error of the fractional measurement).
#pragma once

#include <opencv2/core.hpp>

namespace zv {

// How the match cost grows away from its minimum: sums of absolute
// differences grow like |d| (a V), sums of squared differences like d^2.
enum class CostShape { kAbsolute, kSquared };

// The offset, in -0.5 .. 0.5, of the true minimum from the middle of three
// costs taken one pixel apart. A flat or non-convex triple gives 0.
double peakFraction(double before, double at, double after, CostShape shape);

struct AnchoredCut {
  cv::Rect rect;       // where to cut the refreshed template, whole pixels
  cv::Point2d offset;  // how far its centre lies off the object point
};

// The cut of `size` for a match whose window centre lies at `matchedCentre`
// (frame pixels, with its fraction), made with a template of the same size
// whose centre lay `offset` off the object point.
AnchoredCut anchoredCut(cv::Point2d matchedCentre, cv::Point2d offset, cv::Size size);

}  // namespace zv
