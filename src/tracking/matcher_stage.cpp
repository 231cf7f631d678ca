/*
 * Runs the sub-sampled matcher frame by frame for the tracking run. Settings are copied out of
 * AppState on every step, templates are read from WorkDir on the first step and written back on
 * destruction, and the position, status and window size flow back into AppState afterwards. Change
 * flags gather across frames, so only templates refreshed or made at some point in the run are
 * rewritten.
 */
#include "tracking/matcher_stage.h"

#include <filesystem>
#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "state/run_file_names.h"

namespace zv {

namespace {

// A missing file, or a failed existence check, gives an empty image instead of an exception, since
// the error_code overload of exists does not throw.
cv::Mat readIfPresent(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return cv::Mat();
  return cv::imread(path, cv::IMREAD_COLOR);
}

}  // namespace

std::string scaledCopyFile(int copy) {
  return scaledTemplateFile(copy);
}

MatcherOptions matcherOptions(const AppState& app) {
  MatcherOptions o;
  o.searchLimitOn = app.SearchLimitOn;
  // Zoom modes above 2 become 0, which the search treats as no zoom.
  o.zoomMode = app.ZoomMode <= 2 ? app.ZoomMode : 0;
  o.zoomMax = app.ZoomMax;
  o.zoomMin = app.ZoomMin;
  o.sampleStep = app.SampleStep;
  o.searchStep = app.SearchStep;
  o.rotationSteps = app.RotationSteps;
  o.lineSearchOn = app.LineSearchOn;
  o.adaptiveStepOn = app.AdaptiveStepOn;
  o.stepFloorOn = app.StepFloorOn;
  o.matchThreshold = app.MatchThreshold;
  o.fixedTemplateOn = app.FixedTemplateOn;
  o.templateRefreshFrames = app.TemplateRefreshFrames;
  o.templateMaxWidth = app.TemplateMaxWidth;
  o.templateMinWidth = app.TemplateMinWidth;
  o.frameWidth = app.FrameWidth;
  o.frameHeight = app.FrameHeight;
  o.searchAreaLeft = app.SearchAreaLeft;
  o.searchAreaTop = app.SearchAreaTop;
  o.searchAreaWidth = app.SearchAreaWidth;
  o.searchAreaHeight = app.SearchAreaHeight;
  return o;
}

MatcherTrackingStage::MatcherTrackingStage(const AppState& app) : dir_(app.WorkDir) {}

MatcherTrackingStage::~MatcherTrackingStage() {
  writeTemplates();
}

void MatcherTrackingStage::load(const AppState& app) {
  templates_.current = readIfPresent(dir_ + "/" + kTemplateFile);
  // The scaled copies are read only when a zoom mode is on; otherwise they stay empty.
  if (app.ZoomMode == 1 || app.ZoomMode == 2)
    for (int i = 0; i < kScaledCopies; ++i)
      templates_.scaled[i] = readIfPresent(dir_ + "/" + scaledCopyFile(i));
  loaded_ = true;
}

// Nothing else reads the templates during the run, and a bitmap rewritten
// per frame costs a file flush per frame: they are written once, at the end.
void MatcherTrackingStage::writeTemplates() {
  if (currentChanged_ && !templates_.current.empty())
    cv::imwrite(dir_ + "/" + kTemplateFile, templates_.current);
  for (int i = 0; i < kScaledCopies; ++i)
    if (copyChanged_[i] && !templates_.scaled[i].empty())
      cv::imwrite(dir_ + "/" + scaledCopyFile(i), templates_.scaled[i]);
  // Clearing the flags makes a second call write nothing until new changes arrive.
  currentChanged_ = false;
  copyChanged_.fill(false);
}

MatcherResult MatcherTrackingStage::step(AppState& app, const cv::Mat& frame) {
  if (!loaded_) load(app);
  state_.trackedPoint = app.TrackedPoint;
  state_.previousPoint = app.PreviousPoint;
  state_.trackStatus = app.TrackStatus;
  const MatcherResult r = matchFrame(frame, matcherOptions(app), state_, templates_);
  // OR-ing keeps a change from any earlier frame, because the files are written only once.
  currentChanged_ = currentChanged_ || r.templateRefreshed;
  for (int i = 0; i < kScaledCopies; ++i) copyChanged_[i] = copyChanged_[i] || r.copyMade[i];
  if (r.sampleStepEnlarged && !stepEnlargedSaid_) {
    std::cout << "sub-sampled matcher: the sample grid of the template would exceed "
              << kMatcherSampleCapacity << " points; the sample step is " << state_.sampleStep
              << std::endl;
    stepEnlargedSaid_ = true;
  }
  app.TrackedPoint = state_.trackedPoint;
  app.PreviousPoint = state_.previousPoint;
  app.TrackStatus = state_.trackStatus;
  // The window size written back here becomes, through matcherOptions, the search area of the next
  // step.
  app.SearchAreaWidth = state_.windowWidth;
  app.SearchAreaHeight = state_.windowHeight;
  return r;
}

}  // namespace zv
