#include "tracking/threshold_tracker.h"

#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

using Options = CentroidTrackOptions;
using State = CentroidTrackState;

bool clickedArea(const Options& o) {
  return !o.clicked.empty();
}

// The area starts at the clicked corner and then follows the last
// reported point, kept inside the frame.
void placeArea(const Options& o, State& s) {
  const cv::Rect& c = o.clicked;
  if (s.frameIndex == 0) {
    s.areaX = c.x, s.areaY = c.y;
  } else {
    s.areaX = s.reportedPoint.x - c.width / 2;
    s.areaY = s.reportedPoint.y - c.height / 2;
  }
  if (s.areaX < 0) s.areaX = 0;
  if (s.areaX + c.width > o.frameWidth - 1) s.areaX = static_cast<int>(o.frameWidth - 1 - c.width);
  if (s.areaY < 0) s.areaY = 0;
  if (s.areaY + c.height > o.frameHeight - 1)
    s.areaY = static_cast<int>(o.frameHeight - 1 - c.height);
}

// After a lost frame a moving area no longer knows where the object
// is, so the whole mask is measured; a fixed clicked area stays fixed.
bool followsArea(const Options& o, int previousStatus) {
  return clickedArea(o) && o.searchLimitOn && previousStatus != kTrackLost;
}

cv::Rect measuredPart(const Options& o, const State& s, int previousStatus, cv::Size size) {
  cv::Rect part({}, size);
  if (followsArea(o, previousStatus))
    part = {s.areaX, s.areaY, o.clicked.width, o.clicked.height};
  else if (clickedArea(o) && !o.searchLimitOn)
    part = o.clicked;
  return part & cv::Rect({}, size);
}

// The centroid in frame pixels. A moving area reports one pixel right
// of and below the centroid. A fixed area always adds its own corner, also
// after a lost frame: the centroid was measured inside it.
cv::Point framePosition(const Options& o, const State& s, int previousStatus) {
  const cv::Point centroid(s.centroidX, s.centroidY);
  if (followsArea(o, previousStatus)) return centroid + cv::Point(s.areaX + 1, s.areaY + 1);
  if (clickedArea(o) && !o.searchLimitOn) return centroid + o.clicked.tl();
  return centroid;
}

bool outsideFrame(cv::Point p, const Options& o) {
  return p.x < 0 || p.y < 0 || p.x > o.frameWidth - 1 || p.y > o.frameHeight - 1;
}

// The clicked rectangle with its right and bottom edges included.
bool outsideClicked(cv::Point p, const cv::Rect& c) {
  return p.x < c.x || p.x > c.x + c.width || p.y < c.y || p.y > c.y + c.height;
}

// A point outside the frame (or no object at all) keeps the previous
// point and counts as lost; without the search limit a point outside the
// fixed area keeps the previous point; the first frame never starts at the
// corner nor outside the fixed area.
void checkPosition(const Options& o, State& s, bool empty) {
  s.trackStatus = kTrackFound;
  if (empty || outsideFrame(s.reportedPoint, o)) {
    s.reportedPoint = s.previousReportedPoint;
    s.trackStatus = kTrackLost;
  }
  const bool fixedArea = clickedArea(o) && !o.searchLimitOn;
  if (fixedArea && outsideClicked(s.reportedPoint, o.clicked))
    s.reportedPoint = s.previousReportedPoint;
  if (s.frameIndex != 0) return;
  if (s.reportedPoint == cv::Point(0, 0))
    s.reportedPoint = {static_cast<int>(o.frameWidth * 0.5), static_cast<int>(o.frameHeight * 0.5)};
  if (fixedArea && outsideClicked(s.reportedPoint, o.clicked))
    s.reportedPoint = o.clicked.tl() + cv::Point(o.clicked.width / 2, o.clicked.height / 2);
}

}  // namespace

void placeMovingArea(const Options& o, State& s) {
  placeArea(o, s);
}

void checkReportedPoint(const Options& o, State& s, bool empty) {
  checkPosition(o, s, empty);
}

cv::Mat thresholdMask(const cv::Mat& frame, const ColorBox& b) {
  cv::Mat mask;
  cv::inRange(frame, cv::Scalar(b.blueMin, b.greenMin, b.redMin),
              cv::Scalar(b.blueMax, b.greenMax, b.redMax), mask);
  return mask;
}

int maskHeight(const cv::Mat& mask, cv::Rect area) {
  const cv::Mat part = mask(area & cv::Rect({}, mask.size()));
  int top = -1, bottom = -1;
  for (int r = 0; r < part.rows && top < 0; ++r)
    if (cv::countNonZero(part.row(r)) > 0) top = r;
  for (int r = part.rows - 1; r >= 0 && bottom < 0; --r)
    if (cv::countNonZero(part.row(r)) > 0) bottom = r;
  const int height = top < 0 ? 0 : bottom - top;
  return height == 0 ? 1 : height;
}

CentroidStepResult centroidStep(const cv::Mat& mask, const Options& o, State& s) {
  const int previousStatus = s.trackStatus;
  // Area position.
  if (clickedArea(o)) placeArea(o, s);
  // The measured part.
  CentroidStepResult r;
  r.measured = measuredPart(o, s, previousStatus, mask.size());
  // Centroid in the part's coordinates; an empty part has none.
  const cv::Moments m = cv::moments(mask(r.measured), true);
  r.empty = r.measured.empty() || m.m00 == 0.0;
  if (!r.empty) {
    s.centroidX = static_cast<int>(m.m10 / m.m00);
    s.centroidY = static_cast<int>(m.m01 / m.m00);
  }
  // The object's height for the overlay's scale.
  if (o.overlayOn) s.measuredZoom = maskHeight(mask, r.measured) / o.referenceHeight;
  // The reported point, then its checks.
  s.previousReportedPoint = s.reportedPoint;
  if (!r.empty) s.reportedPoint = framePosition(o, s, previousStatus);
  checkPosition(o, s, r.empty);
  return r;
}

cv::Mat trackThresholdStep(const cv::Mat& frame, const ColorBox& box, const Options& o, State& s,
                           CentroidStepResult* result) {
  cv::Mat mask = thresholdMask(frame, box);
  const CentroidStepResult r = centroidStep(mask, o, s);
  if (result) *result = r;
  return mask;
}

CentroidPreview previewMask(const cv::Mat& mask, cv::Rect clicked) {
  const cv::Rect area =
      clicked.empty() ? cv::Rect({}, mask.size()) : clicked & cv::Rect({}, mask.size());
  CentroidPreview p;
  cv::cvtColor(mask(area), p.image, cv::COLOR_GRAY2BGR);
  p.referenceHeight = static_cast<float>(maskHeight(mask, area));
  return p;
}

}  // namespace zv
