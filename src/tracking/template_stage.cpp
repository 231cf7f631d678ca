/*
 * Runs one template tracking step per frame. The options are rebuilt from AppState on each step,
 * and the templates are loaded through the file store. The position, status and window size are
 * copied into the tracker state and back after the step, and the changed templates are handed to
 * the file store.
 */
#include "tracking/template_stage.h"

namespace zv {

TemplateTrackOptions templateTrackOptions(const AppState& app) {
  TemplateTrackOptions o;
  o.searchLimitOn = app.SearchLimitOn;
  o.zoomMode = app.ZoomMode;
  o.zoomMax = app.ZoomMax;
  o.zoomMin = app.ZoomMin;
  o.matchThreshold = app.MatchThreshold;
  o.templateMaxWidth = app.TemplateMaxWidth;
  o.templateMinWidth = app.TemplateMinWidth;
  o.templateRefreshFrames = app.TemplateRefreshFrames;
  o.fixedTemplateOn = app.FixedTemplateOn;
  o.frameWidth = app.FrameWidth;
  o.frameHeight = app.FrameHeight;
  o.frameIndex = app.FrameIndex;
  o.targetPoint = app.TargetPoint;
  o.searchAreaLeft = app.SearchAreaLeft;
  o.searchAreaTop = app.SearchAreaTop;
  return o;
}

TemplateTrackingStage::TemplateTrackingStage(const AppState& app, bool exchangeEveryStep)
    : files_(app.WorkDir, exchangeEveryStep) {}

TemplateStepResult TemplateTrackingStage::step(AppState& app, const cv::Mat& frame) {
  const TemplateTrackOptions options = templateTrackOptions(app);
  // Only zoom mode 1 reads the enlarged and reduced template files.
  files_.load(templates_, options.zoomMode == 1);
  state_.trackedPoint = app.TrackedPoint;
  state_.previousPoint = app.PreviousPoint;
  state_.trackStatus = app.TrackStatus;
  state_.searchAreaWidth = app.SearchAreaWidth;
  state_.searchAreaHeight = app.SearchAreaHeight;
  // The tracker works on the stage's own state and templates, which persist between steps; only
  // the copied fields are shared with AppState.
  const TemplateStepResult result = trackTemplateStep(frame, options, state_, templates_);
  files_.save(templates_, result);
  app.TrackedPoint = state_.trackedPoint;
  app.PreviousPoint = state_.previousPoint;
  app.TrackStatus = state_.trackStatus;
  app.SearchAreaWidth = state_.searchAreaWidth;
  app.SearchAreaHeight = state_.searchAreaHeight;
  return result;
}

}  // namespace zv
