/*
 * Bridges AppState and the centroid trackers. The free functions read the tracker settings out of
 * AppState, and centroidMask builds the mode's mask. CentroidTrackingStage::step copies the
 * reported point, status and frame index into its own state, runs either the centroid step or the
 * slope-and-mass step on that mask, and writes the results back. The stage keeps the multi-point
 * state and the last results between frames for measured() and slopeMass().
 */
#include "tracking/centroid_stage.h"

#include "tracking/edge_tracker.h"
#include "tracking/multi_point_setup.h"

namespace zv {

cv::Rect clickedArea(const AppState& app) {
  const ClickRectangle& r = app.ClickRect;
  // Only ClickRectState 2 with positive width and height counts. A half-clicked or inverted
  // rectangle yields an empty Rect.
  if (app.ClickRectState != 2 || r.right <= r.left || r.bottom <= r.top) return {};
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

CentroidTrackOptions centroidTrackOptions(const AppState& app) {
  CentroidTrackOptions o;
  o.searchLimitOn = app.SearchLimitOn;
  o.clicked = clickedArea(app);
  o.frameWidth = app.FrameWidth;
  o.frameHeight = app.FrameHeight;
  o.overlayOn = app.OverlayOn;
  // A reference height of zero or below is replaced by 1.
  o.referenceHeight = app.ReferenceHeight > 0.0f ? app.ReferenceHeight : 1.0f;
  return o;
}

ColorBox colorBoxOf(const AppState& app) {
  // The order is all minima (red, green, blue), then all maxima.
  return {app.RedMin, app.GreenMin, app.BlueMin, app.RedMax, app.GreenMax, app.BlueMax};
}

bool centroidMode(const AppState& app) {
  return app.RunMode == kThresholdTracking || app.RunMode == kEdgeTracking ||
         app.RunMode == kMultiPointTracking;
}

// Edge tracking never measures slopes and mass, even when the run copy asks for it.
bool measuresSlopeMass(const AppState& app) {
  return app.SlopeMassRunCopy &&
         (app.RunMode == kThresholdTracking || app.RunMode == kMultiPointTracking);
}

namespace {

GreyMaskOptions greyMaskOptions(const AppState& app) {
  return {app.MultiPointVariant, app.BrightObjectOn != 0, app.MultiPointParam1};
}

PlausibilityLimits plausibilityLimits(const AppState& app) {
  return {app.PlausibilityLimitA, app.PlausibilityLimitB, app.PlausibilityPercent};
}

SlopeMassAreaInput slopeMassAreaInput(const AppState& app) {
  SlopeMassAreaInput in;
  in.clicked = clickedArea(app);
  in.searchLimitOn = app.SearchLimitOn != 0;
  in.frameIndex = app.FrameIndex;
  in.lastPoint = app.ReportedPoint;
  in.frameWidth = app.FrameWidth;
  in.frameHeight = app.FrameHeight;
  // The circle applies only to multi-point tracking with the extra option on. Its centre comes
  // from parameters 3 and 4 and its radius from parameter 2.
  in.circleOn = app.RunMode == kMultiPointTracking && app.SlopeMassExtraOn;
  in.circleCentre = cv::Point2f(static_cast<float>(app.MultiPointParam3),
                                static_cast<float>(app.MultiPointParam4));
  in.circleRadius = app.MultiPointParam2;
  in.largestRadius = largestSearchRadius(app.FrameWidth, app.FrameHeight);
  return in;
}

}  // namespace

cv::Mat centroidMask(const AppState& app, const cv::Mat& frame) {
  // Edge tracking takes the grey Canny edges. Every mode other than edge and multi-point falls
  // through to the colour box threshold.
  if (app.RunMode == kEdgeTracking)
    return edgeMask(frame, {app.CannyThreshold1, app.CannyThreshold2});
  // The grey threshold is written over the whole frame: the measured part is
  // what the centroid or the extreme points are taken from.
  if (app.RunMode == kMultiPointTracking)
    return multiPointMask(frame, greyMaskOptions(app), cv::Rect(0, 0, frame.cols, frame.rows));
  return thresholdMask(frame, colorBoxOf(app));
}

// The point of the object along its tilted vertical axis, then the same
// checks as a centroid's.
void CentroidTrackingStage::slopeMassStep(AppState& app, const cv::Mat& mask) {
  // The search area depends on the multi-point state left by earlier frames. points_ is then
  // updated by the step itself.
  const SearchArea area = slopeMassSearchArea(slopeMassAreaInput(app), points_);
  const CentroidTrackOptions options = centroidTrackOptions(app);
  slopeMass_ = zv::slopeMassStep(mask, area, plausibilityLimits(app), options.referenceHeight,
                                 app.RunMode == kMultiPointTracking, points_);
  last_ = {};
  // A circular area is reported as its bounding square clipped to the mask. For example, centre
  // (10,10) and radius 5 give the rectangle (5,5,11,11).
  last_.measured = area.circle()
                       ? cv::Rect(cv::Point(area.centre) - cv::Point(area.radius, area.radius),
                                  cv::Size(2 * area.radius + 1, 2 * area.radius + 1)) &
                             cv::Rect({}, mask.size())
                       : area.box & cv::Rect({}, mask.size());
  // The old point is saved before the new one replaces it, so checkReportedPoint sees both.
  state_.previousReportedPoint = state_.reportedPoint;
  state_.reportedPoint = slopeMass_.point;
  checkReportedPoint(options, state_, false);
  state_.measuredZoom = slopeMass_.measure.MeasuredZoom;
}

cv::Mat CentroidTrackingStage::step(AppState& app, const cv::Mat& frame) {
  // The state is reloaded from AppState each frame, so changes made to ReportedPoint or
  // TrackStatus elsewhere reach the tracker.
  state_.frameIndex = app.FrameIndex;
  state_.reportedPoint = app.ReportedPoint;
  state_.trackStatus = app.TrackStatus;
  cv::Mat mask = centroidMask(app, frame);
  if (measuresSlopeMass(app))
    slopeMassStep(app, mask);
  else
    last_ = centroidStep(mask, centroidTrackOptions(app), state_);
  app.ReportedPoint = state_.reportedPoint;
  app.PreviousReportedPoint = state_.previousReportedPoint;
  app.TrackStatus = state_.trackStatus;
  // MeasuredZoom is written back only in overlay runs. Otherwise AppState keeps its earlier value.
  if (app.OverlayOn) app.MeasuredZoom = state_.measuredZoom;
  return mask;
}

}  // namespace zv
