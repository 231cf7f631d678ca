/*
 * Connects the plan and the run's track to the sub-sampled matcher. matcherOptions copies the
 * tracker settings and the lost decision's limits into matcher options. step loads the templates
 * on its first call, copies the track's points and status into the matcher state, runs matchFrame,
 * notes which templates changed, and copies the state back into the track. Templates stay in
 * memory for the whole run; the destructor writes only those that changed and are not empty.
 */
#include "engine/matcher_run_tracker.h"

#include <algorithm>
#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "state/run_file_names.h"
#include "state/work_dir.h"
#include "tracking/template_files.h"

namespace zv {

std::string scaledCopyFile(int copy) {
  // Copy 0 gives "image2.bmp" and copy 11 gives "image13.bmp"; the offset of 2 keeps clear of the
  // current template's file.
  return "image" + std::to_string(copy + 2) + ".bmp";
}

MatcherOptions matcherOptions(const RunPlan& plan, const RunTrack& track,
                              const MatchLimits& limits) {
  const TrackerPlan& t = plan.tracker;
  MatcherOptions o;
  o.searchLimitOn = t.searchLimit;
  o.zoomMode = static_cast<int>(t.zoomSearch);
  o.zoomMax = t.zoomMax;
  o.zoomMin = t.zoomMin;
  o.sampleStep = t.sampleSpacing;
  o.searchStep = t.searchSpacing;
  o.rotationSteps = t.rotationSteps;
  o.lineSearchOn = t.lineSearch;
  o.adaptiveStepOn = t.adaptiveSpacing;
  o.stepFloorOn = t.spacingFloor;
  // The stricter of the two thresholds: a plan threshold of 0.3 with a limit of 0.2 gives 0.2. On
  // a shot cut limits.lost is 0, so the result is 0 and no match can pass.
  o.matchThreshold = std::min(t.matchThreshold, limits.lost);
  o.refreshThreshold = limits.refresh;
  o.leastMargin = limits.leastMargin;
  o.wholeFrameEvery = limits.wholeFrameEvery;
  o.fixedTemplateOn = t.fixedTemplate;
  o.templateRefreshFrames = t.templateRefreshFrames;
  o.templateMaxWidth = t.templateMaxWidth;
  o.templateMinWidth = t.templateMinWidth;
  o.frameWidth = plan.input.frameWidth;
  o.frameHeight = plan.input.frameHeight;
  o.searchAreaLeft = t.searchArea.x;
  o.searchAreaTop = t.searchArea.y;
  // The first step searches the search limit area; later steps carry their
  // own window in the track.
  o.searchAreaWidth = track.searchWindow.width;
  o.searchAreaHeight = track.searchWindow.height;
  return o;
}

MatcherRunTracker::MatcherRunTracker(const std::string& workDir) : dir_(workDir) {}

MatcherRunTracker::~MatcherRunTracker() {
  // Writing here means a run that ends normally leaves the refreshed templates on disk without
  // writing them every frame.
  writeTemplates();
}

void MatcherRunTracker::load(const RunPlan& plan) {
  templates_.current = readTemplateIfPresent(workDirFile(dir_, kTemplateFile));
  // The scaled copies are read only when zoom search is on; otherwise they are left as they are.
  if (plan.tracker.zoomSearch != ZoomSearch::kOff)
    for (int i = 0; i < kScaledCopies; ++i)
      templates_.scaled[i] = readTemplateIfPresent(workDirFile(dir_, scaledCopyFile(i)));
  loaded_ = true;
}

// Nothing else reads the templates during the run, and a bitmap rewritten
// per frame costs a file flush per frame: they are written once, at the end.
void MatcherRunTracker::writeTemplates() {
  // The flags are cleared afterwards, so a second call writes nothing until another frame changes
  // a template.
  if (currentChanged_ && !templates_.current.empty())
    cv::imwrite(workDirFile(dir_, kTemplateFile), templates_.current);
  for (int i = 0; i < kScaledCopies; ++i)
    if (copyChanged_[i] && !templates_.scaled[i].empty())
      cv::imwrite(workDirFile(dir_, scaledCopyFile(i)), templates_.scaled[i]);
  currentChanged_ = false;
  copyChanged_.fill(false);
}

MatcherResult MatcherRunTracker::step(const RunPlan& plan, RunTrack& track, const cv::Mat& frame,
                                      const MatchLimits& limits) {
  // Loading is deferred to the first frame because the zoom setting comes from the plan, which the
  // constructor does not receive.
  if (!loaded_) load(plan);
  // The state is refreshed from the track on every frame, so the matcher continues from the
  // track's current values even if other code changed them.
  state_.trackedPoint = track.trackedPoint;
  state_.previousPoint = track.previousPoint;
  state_.trackStatus = track.status;
  const MatcherResult r =
      matchFrame(frame, matcherOptions(plan, track, limits), state_, templates_);
  // The flags are OR-ed together: a refresh on any frame keeps the template marked until the
  // destructor writes it.
  currentChanged_ = currentChanged_ || r.templateRefreshed;
  for (int i = 0; i < kScaledCopies; ++i) copyChanged_[i] = copyChanged_[i] || r.copyMade[i];
  // The enlarged sample step is reported only once per tracker, not on every frame.
  if (r.sampleStepEnlarged && !stepEnlargedSaid_) {
    std::cout << "sub-sampled matcher: the sample grid of the template would exceed "
              << kMatcherSampleCapacity << " points; the sample step is " << state_.sampleStep
              << std::endl;
    stepEnlargedSaid_ = true;
  }
  track.trackedPoint = state_.trackedPoint;
  track.previousPoint = state_.previousPoint;
  track.status = state_.trackStatus;
  // The next step reads this window back through matcherOptions as its search area.
  track.searchWindow = {state_.windowWidth, state_.windowHeight};
  return r;
}

}  // namespace zv
