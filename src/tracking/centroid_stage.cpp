#include "tracking/centroid_stage.h"

#include "tracking/edge_tracker.h"

namespace zv {

cv::Rect clickedArea(const AppState& app) {
  const ClickRectangle& r = app.ClickRect;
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
  o.referenceHeight = app.ReferenceHeight > 0.0f ? app.ReferenceHeight : 1.0f;
  return o;
}

ColorBox colorBoxOf(const AppState& app) {
  return {app.RedMin, app.GreenMin, app.BlueMin, app.RedMax, app.GreenMax, app.BlueMax};
}

cv::Mat centroidMask(const AppState& app, const cv::Mat& frame) {
  if (app.RunMode == kEdgeTracking)
    return edgeMask(frame, {app.CannyThreshold1, app.CannyThreshold2});
  return thresholdMask(frame, colorBoxOf(app));
}

cv::Mat CentroidTrackingStage::step(AppState& app, const cv::Mat& frame) {
  state_.frameIndex = app.FrameIndex;
  state_.reportedPoint = app.ReportedPoint;
  state_.trackStatus = app.TrackStatus;
  cv::Mat mask = centroidMask(app, frame);
  last_ = centroidStep(mask, centroidTrackOptions(app), state_);
  app.ReportedPoint = state_.reportedPoint;
  app.PreviousReportedPoint = state_.previousReportedPoint;
  app.TrackStatus = state_.trackStatus;
  if (app.OverlayOn) app.MeasuredZoom = state_.measuredZoom;
  return mask;
}

}  // namespace zv
