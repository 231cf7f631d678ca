/*
 * Locates a tracked object in a binary mask by its four extreme pixels and derives a tilted
 * horizontal and vertical axis from them. slopeMassStep scans a box or circle for the extremes and
 * falls back to the last found set when any is missing. It then measures slopes, the mass along
 * the horizontal axis and the axis ends, and picks the object point, moving its y to the axes'
 * crossing when the measures pass the plausibility limits. multiPointMask builds the mask by a
 * fixed or extreme-relative grey threshold.
 */
#include "tracking/multi_point.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

bool isObject(const cv::Mat& mask, int x, int y) {
  // Only the value 255 counts as object, so any other nonzero value is background; points off the
  // mask are never object.
  return x >= 0 && y >= 0 && x < mask.cols && y < mask.rows && mask.at<uchar>(y, x) == 255;
}

// The first object pixel of the scan, or (-1, -1). `outer` runs over rows or
// columns in the given order, `inner` over the pixels of each.
template <typename Outer, typename Inner>
cv::Point2f firstObjectPixel(const cv::Mat& mask, int from, int to, int step, Outer outerRange,
                             Inner pixelAt) {
  // The loop includes `to`, and the sign of step picks the direction, so one scan serves both the
  // top and the bottom.
  for (int o = from; step > 0 ? o <= to : o >= to; o += step) {
    const auto [lo, hi] = outerRange(o);
    for (int i = lo; i <= hi; ++i) {
      const cv::Point p = pixelAt(o, i);
      if (isObject(mask, p.x, p.y)) return cv::Point2f(p);
    }
  }
  return {-1, -1};
}

// Half the chord of the circle at distance d from its centre.
float halfChord(int radius, float d) {
  // A radius of 5 at d = 3 gives sqrt(25 - 9) = 4; outside the circle the half chord is 0, leaving
  // one pixel per row or column.
  const float s = static_cast<float>(radius) * radius - d * d;
  return s > 0 ? std::sqrt(s) : 0.0f;
}

}  // namespace

ExtremePoints findExtremePoints(const cv::Mat& mask, cv::Rect box) {
  // Limits are clamped to the mask and both ends are scanned inclusively; top and bottom scan rows
  // left to right, and left and right scan columns top to bottom.
  const int x0 = std::max(box.x, 0), x1 = std::min(box.x + box.width, mask.cols - 1);
  const int y0 = std::max(box.y, 0), y1 = std::min(box.y + box.height, mask.rows - 1);
  const auto columns = [&](int) { return std::pair{x0, x1}; };
  const auto rows = [&](int) { return std::pair{y0, y1}; };
  const auto rowPixel = [](int y, int x) { return cv::Point(x, y); };
  const auto columnPixel = [](int x, int y) { return cv::Point(x, y); };
  ExtremePoints p;
  p.top = firstObjectPixel(mask, y0, y1, 1, columns, rowPixel);
  p.bottom = firstObjectPixel(mask, y1, y0, -1, columns, rowPixel);
  p.left = firstObjectPixel(mask, x0, x1, 1, rows, columnPixel);
  p.right = firstObjectPixel(mask, x1, x0, -1, rows, columnPixel);
  return p;
}

ExtremePoints findExtremePointsInCircle(const cv::Mat& mask, cv::Point2f centre, int radius) {
  const float cx = centre.x, cy = centre.y;
  const int top = static_cast<int>(cy - radius), bottom = static_cast<int>(cy + radius);
  const int left = static_cast<int>(cx - radius), right = static_cast<int>(cx + radius);
  const auto columns = [&](int y) {
    const float h = halfChord(radius, cy - y);
    return std::pair{static_cast<int>(cx - h), static_cast<int>(cx + h)};
  };
  const auto rows = [&](int x) {
    const float h = halfChord(radius, cx - x);
    return std::pair{static_cast<int>(cy - h), static_cast<int>(cy + h)};
  };
  const auto rowPixel = [](int y, int x) { return cv::Point(x, y); };
  const auto columnPixel = [](int x, int y) { return cv::Point(x, y); };
  ExtremePoints p;
  p.top = firstObjectPixel(mask, top, bottom, 1, columns, rowPixel);
  p.bottom = firstObjectPixel(mask, bottom, top, -1, columns, rowPixel);
  p.left = firstObjectPixel(mask, left, right, 1, rows, columnPixel);
  p.right = firstObjectPixel(mask, right, left, -1, rows, columnPixel);
  return p;
}

namespace {

void measureSlopes(const ExtremePoints& p, SlopeMass& m) {
  if (!(m.objectWidth > 0 && m.objectHeight > 0)) return;
  const cv::Point2f T = p.top, L = p.left;
  // SlopeX is the rise per pixel from the left to the right point; SlopeY is the height over the
  // horizontal run from top to bottom, set to 1000 when that run is zero.
  m.SlopeX = (p.right.y - L.y) / m.objectWidth;
  const float dx = p.bottom.x - T.x;
  m.SlopeY = dx == 0 ? 1000.0f : m.objectHeight / dx;
  if (m.SlopeX == m.SlopeY) return;
  m.crossingFound = true;
  // Solves L.y + SlopeX (x - L.x) = T.y + SlopeY (x - T.x), the crossing of the lines through the
  // left and the top point; equal slopes return earlier with crossingFound left false.
  m.axisCrossing.x = (T.x * m.SlopeY - T.y - m.SlopeX * L.x + L.y) / (m.SlopeY - m.SlopeX);
  m.axisCrossing.y = (m.axisCrossing.x - T.x) * m.SlopeY + T.y;
}

float massOnHorizontalAxis(const cv::Mat& mask, const ExtremePoints& p, float slopeX) {
  float mass = 0;
  for (int x = static_cast<int>(p.left.x); x < p.right.x + 1; ++x) {
    const int y = static_cast<int>((x - p.left.x) * slopeX + p.left.y);
    if (isObject(mask, x, y)) mass += 1;
  }
  return mass;
}

// Walks the tilted vertical axis from one end; `at(i)` gives the i-th point.
template <typename At>
cv::Point2f firstOnAxis(const cv::Mat& mask, float objectHeight, At at) {
  for (int i = 0; i < objectHeight + 1; ++i) {
    cv::Point q = at(i);
    q.x = std::clamp(q.x, 0, mask.cols - 1);
    if (isObject(mask, q.x, q.y)) return cv::Point2f(q);
  }
  return {-1, -1};
}

}  // namespace

SlopeMass measureSlopesAndMass(const cv::Mat& mask, const ExtremePoints& p, float referenceHeight) {
  SlopeMass m;
  m.objectHeight = p.bottom.y - p.top.y;
  m.objectWidth = p.right.x - p.left.x;
  m.midPoint = {(p.left.x + p.right.x) / 2, (p.left.y + p.right.y) / 2};
  m.MeasuredZoom = m.objectHeight / referenceHeight;
  measureSlopes(p, m);
  // With these offsets both walks pass through midPoint, moving x by -SlopeX per pixel down,
  // perpendicular to the horizontal axis.
  const float up = -((m.midPoint.y - p.top.y) * m.SlopeX);
  const float down = -((p.bottom.y - m.midPoint.y) * m.SlopeX);
  m.Mass = massOnHorizontalAxis(mask, p, m.SlopeX);
  m.upperAxisPoint = firstOnAxis(mask, m.objectHeight, [&](int i) {
    return cv::Point(static_cast<int>((m.midPoint.x - up) - i * m.SlopeX),
                     static_cast<int>(i + p.top.y));
  });
  m.lowerAxisPoint = firstOnAxis(mask, m.objectHeight, [&](int i) {
    return cv::Point(static_cast<int>(down + m.midPoint.x + i * m.SlopeX),
                     static_cast<int>(p.bottom.y - i));
  });
  // The object point lies halfway between the first object pixels met from the top and from the
  // bottom along that axis.
  m.objectPoint = {static_cast<int>((m.lowerAxisPoint.x + m.upperAxisPoint.x) * 0.5),
                   static_cast<int>((m.lowerAxisPoint.y + m.upperAxisPoint.y) * 0.5)};
  return m;
}

bool plausibleCrossing(const SlopeMass& m, const PlausibilityLimits& limits) {
  // For example, a massPercent of 50 and a width of 40 need a mass above 20 pixels; the slope
  // limits are in tenths, so a levelLimit of 5 allows |SlopeX| below 0.5.
  return m.objectWidth > 0 && m.objectHeight > 0 && m.SlopeX != m.SlopeY &&
         m.Mass > limits.massPercent * m.objectWidth * 0.01 &&
         std::fabs(m.SlopeY) > limits.uprightLimit * 0.1 &&
         std::fabs(m.SlopeX) < limits.levelLimit * 0.1;
}

namespace {

bool fillsSearchArea(const SlopeMass& m, const SearchArea& area) {
  if (area.circle()) {
    const int span = 2 * area.radius - 4;
    return m.objectWidth > span && m.objectHeight > span;
  }
  return m.objectWidth > area.box.width - 2 && m.objectHeight > area.box.height - 2;
}

void keepFoundPoints(const ExtremePoints& found, ExtremePoints& last) {
  if (found.top.x >= 0) last.top = found.top;
  if (found.bottom.x >= 0) last.bottom = found.bottom;
  if (found.left.x >= 0) last.left = found.left;
  if (found.right.x >= 0) last.right = found.right;
}

}  // namespace

SlopeMassStepResult slopeMassStep(const cv::Mat& mask, const SearchArea& area,
                                  const PlausibilityLimits& limits, float referenceHeight,
                                  bool skipWhenFilled, MultiPointState& state) {
  SlopeMassStepResult r;
  r.points = area.circle() ? findExtremePointsInCircle(mask, area.centre, area.radius)
                           : findExtremePoints(mask, area.box);
  keepFoundPoints(r.points, state.last);
  // When any extreme is missing the whole remembered set is used, which already includes this
  // frame's found points.
  if (!r.points.allFound()) {
    r.points = state.last;
    state.pointsMissing = true;
  }
  r.measure = measureSlopesAndMass(mask, r.points, referenceHeight);
  r.point = r.measure.objectPoint;
  const bool skip = skipWhenFilled && fillsSearchArea(r.measure, area);
  if (!skip && plausibleCrossing(r.measure, limits)) {
    r.point.y = static_cast<int>(r.measure.axisCrossing.y);
    r.plausible = true;
  }
  // An upper walk that met no object pixel overrides both choices with midPoint.
  if (r.measure.upperAxisPoint.x < 0)
    r.point = {static_cast<int>(r.measure.midPoint.x), static_cast<int>(r.measure.midPoint.y)};
  return r;
}

cv::Mat multiPointMask(const cv::Mat& frame, const GreyMaskOptions& o, cv::Rect region) {
  cv::Mat grey;
  cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
  double t = o.param1;
  if (o.variant == 1) {
    double darkest = 0, brightest = 0;
    cv::minMaxLoc(grey, &darkest, &brightest);
    // Variant 1 measures from the darkest or brightest grey of the whole frame, with param1 scaled
    // by 0.255, so a brightest value of 200 and a param1 of 100 give t = 174.5.
    t = o.brightObject ? brightest - o.param1 * 0.255 : darkest + o.param1 * 0.255;
  }
  // Grey values are whole numbers: g <= t and g > t compare with floor(t).
  const double whole = std::floor(t);
  const cv::Rect r = region & cv::Rect(0, 0, grey.cols, grey.rows);
  cv::Mat part = grey(r);
  // part shares grey's data, so only the region is binarized, and pixels outside it keep their
  // grey values in the returned image.
  cv::threshold(part, part, whole, 255, o.brightObject ? cv::THRESH_BINARY : cv::THRESH_BINARY_INV);
  return grey;
}

}  // namespace zv
