/*
 * Adapts the centroid trackers to a run. step copies the run's track into the tracker state and
 * builds the mask for the tracker kind. It then measures either the centroid or slopes and mass,
 * and writes the point, previous point, status and (in overlay runs) measured zoom back into the
 * track. Options are rebuilt from the plan on every call, while state_, points_ and slopeMass_
 * carry over between frames.
 */
#include "engine/centroid_run_tracker.h"

#include "tracking/edge_tracker.h"
#include "tracking/multi_point_setup.h"

namespace zv {

cv::Rect clickedArea(const ObjectPlan& object) {
  const ClickRectangle& r = object.clicked;
  // An incomplete click, or one with no width or height (for example left 10, right 10), gives an
  // empty rectangle.
  if (!object.clickedComplete || r.right <= r.left || r.bottom <= r.top) return {};
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

CentroidTrackOptions centroidTrackOptions(const RunPlan& plan) {
  CentroidTrackOptions o;
  o.searchLimitOn = plan.tracker.searchLimit;
  o.clicked = clickedArea(plan.object);
  o.frameWidth = plan.input.frameWidth;
  o.frameHeight = plan.input.frameHeight;
  o.overlayOn = plan.overlay.on;
  // A reference height of 0 or below is replaced by 1.
  o.referenceHeight = plan.tracker.referenceHeight > 0.0f ? plan.tracker.referenceHeight : 1.0f;
  return o;
}

ColorBox colorBoxOf(const TrackerPlan& tracker) {
  const ColorBoxPlan& c = tracker.colorBox;
  // The aggregate order is the three minimums (red, green, blue), then the three maximums.
  return {c.redMin, c.greenMin, c.blueMin, c.redMax, c.greenMax, c.blueMax};
}

bool centroidTracker(TrackerKind kind) {
  return kind == TrackerKind::kThreshold || kind == TrackerKind::kEdge ||
         kind == TrackerKind::kMultiPoint;
}

bool measuresSlopeMass(const TrackerPlan& tracker) {
  // Edge tracking never measures slopes and mass, even when the plan sets slopeMass.
  return tracker.slopeMass &&
         (tracker.kind == TrackerKind::kThreshold || tracker.kind == TrackerKind::kMultiPoint);
}

namespace {

GreyMaskOptions greyMaskOptions(const TrackerPlan& t) {
  return {static_cast<int>(t.greyVariant), t.brightObject, t.greyThreshold};
}

PlausibilityLimits plausibilityLimits(const TrackerPlan& t) {
  return {t.levelLimitTenths, t.uprightLimitTenths, t.massPercent};
}

SlopeMassAreaInput slopeMassAreaInput(const RunPlan& plan, const RunTrack& track) {
  const TrackerPlan& t = plan.tracker;
  SlopeMassAreaInput in;
  in.clicked = clickedArea(plan.object);
  in.searchLimitOn = t.searchLimit;
  in.frameIndex = track.frameIndex;
  in.lastPoint = track.reportedPoint;
  in.frameWidth = plan.input.frameWidth;
  in.frameHeight = plan.input.frameHeight;
  // Only multi-point tracking searches a circle; threshold tracking uses the box.
  in.circleOn = t.kind == TrackerKind::kMultiPoint && t.slopeMassCircle;
  in.circleCentre =
      cv::Point2f(static_cast<float>(t.circleCentre.x), static_cast<float>(t.circleCentre.y));
  in.circleRadius = t.circleRadius;
  in.largestRadius = largestSearchRadius(plan.input.frameWidth, plan.input.frameHeight);
  return in;
}

}  // namespace

cv::Mat centroidMask(const TrackerPlan& tracker, const cv::Mat& frame) {
  if (tracker.kind == TrackerKind::kEdge)
    return edgeMask(frame, {tracker.cannyLow, tracker.cannyHigh});
  // The grey threshold is written over the whole frame: the measured part is
  // what the centroid or the extreme points are taken from.
  if (tracker.kind == TrackerKind::kMultiPoint)
    return multiPointMask(frame, greyMaskOptions(tracker), cv::Rect(0, 0, frame.cols, frame.rows));
  return thresholdMask(frame, colorBoxOf(tracker));
}

// The point of the object along its tilted vertical axis, then the same
// checks as a centroid's.
void CentroidRunTracker::slopeMassStep(const RunPlan& plan, const RunTrack& track,
                                       const cv::Mat& mask) {
  // The search area comes from the click, the last reported point, the frame size and, for
  // multi-point runs, the circle.
  const SearchArea area = slopeMassSearchArea(slopeMassAreaInput(plan, track), points_);
  const CentroidTrackOptions options = centroidTrackOptions(plan);
  slopeMass_ =
      zv::slopeMassStep(mask, area, plausibilityLimits(plan.tracker), options.referenceHeight,
                        plan.tracker.kind == TrackerKind::kMultiPoint, points_);
  // last_ is cleared so that only measured carries information after a slope-and-mass step. A
  // circular area is measured as its bounding square of side 2r + 1, clipped to the mask.
  last_ = {};
  last_.measured = area.circle()
                       ? cv::Rect(cv::Point(area.centre) - cv::Point(area.radius, area.radius),
                                  cv::Size(2 * area.radius + 1, 2 * area.radius + 1)) &
                             cv::Rect({}, mask.size())
                       : area.box & cv::Rect({}, mask.size());
  // The previous point is saved before it is overwritten, then the new point goes through the same
  // check a centroid step gets.
  state_.previousReportedPoint = state_.reportedPoint;
  state_.reportedPoint = slopeMass_.point;
  checkReportedPoint(options, state_, false);
  state_.measuredZoom = slopeMass_.measure.MeasuredZoom;
}

cv::Mat CentroidRunTracker::step(const RunPlan& plan, RunTrack& track, const cv::Mat& frame) {
  // The track is copied in on every frame, so the run's track, not this object, holds the point
  // and status between frames.
  state_.frameIndex = track.frameIndex;
  state_.reportedPoint = track.reportedPoint;
  state_.trackStatus = track.status;
  cv::Mat mask = centroidMask(plan.tracker, frame);
  if (measuresSlopeMass(plan.tracker))
    slopeMassStep(plan, track, mask);
  else
    last_ = centroidStep(mask, centroidTrackOptions(plan), state_);
  track.reportedPoint = state_.reportedPoint;
  track.previousReportedPoint = state_.previousReportedPoint;
  track.status = state_.trackStatus;
  // Outside overlay runs the track keeps its earlier measured zoom.
  if (plan.overlay.on) track.measuredZoom = state_.measuredZoom;
  return mask;
}

}  // namespace zv
