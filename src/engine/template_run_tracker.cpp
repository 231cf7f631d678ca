/*
 * Connects a run's plan and track to one template tracker step. The option builders turn the
 * tracker plan and the lost rule's limits for this frame into the step's settings, adding the
 * frame's size and index, the target point and the search area's corner. step loads the templates
 * from the run folder, copies the track into the tracker state, runs the step, saves the templates
 * and copies the state back.
 */
#include "engine/template_run_tracker.h"

#include <algorithm>
#include <filesystem>

#include "media/run_folder.h"
#include "state/run_file_names.h"
#include "state/work_dir.h"

namespace zv {

TemplateTrackOptions trackerStepOptions(const TrackerPlan& t, const MatchLimits& limits) {
  TemplateTrackOptions o;
  o.searchLimitOn = t.searchLimit;
  o.zoomMode = static_cast<int>(t.zoomSearch);
  o.zoomMax = t.zoomMax;
  o.zoomMin = t.zoomMin;
  // The stricter limit wins: a plan threshold of 0.3 with a lost limit of 0.2 gives 0.2, while the
  // default limit just above 1 leaves the plan's value.
  o.matchThreshold = std::min(t.matchThreshold, limits.lost);
  o.refreshThreshold = limits.refresh;
  o.leastMargin = limits.leastMargin;
  o.wholeFrameEvery = limits.wholeFrameEvery;
  o.templateMaxWidth = t.templateMaxWidth;
  o.templateMinWidth = t.templateMinWidth;
  o.templateRefreshFrames = t.templateRefreshFrames;
  o.fixedTemplateOn = t.fixedTemplate;
  return o;
}

TemplateTrackOptions templateTrackOptions(const RunPlan& plan, const RunTrack& track,
                                          const MatchLimits& limits) {
  TemplateTrackOptions o = trackerStepOptions(plan.tracker, limits);
  o.frameWidth = plan.input.frameWidth;
  o.frameHeight = plan.input.frameHeight;
  o.frameIndex = track.frameIndex;
  o.targetPoint = track.targetPoint;
  o.searchAreaLeft = plan.tracker.searchArea.x;
  o.searchAreaTop = plan.tracker.searchArea.y;
  return o;
}

TemplateRunTracker::TemplateRunTracker(const std::string& workDir, bool exchangeEveryStep)
    : files_(workDir, exchangeEveryStep) {}

TemplateStepResult TemplateRunTracker::step(const RunPlan& plan, RunTrack& track,
                                            const cv::Mat& frame, const MatchLimits& limits) {
  const TemplateTrackOptions options = templateTrackOptions(plan, track, limits);
  files_.load(templates_, options.zoomMode == 1);
  // The track, not the kept state, carries the point, status and search window between frames, so
  // they go in before the step and come back after it.
  state_.trackedPoint = track.trackedPoint;
  state_.previousPoint = track.previousPoint;
  state_.trackStatus = track.status;
  state_.searchAreaWidth = track.searchWindow.width;
  state_.searchAreaHeight = track.searchWindow.height;
  const TemplateStepResult result = trackTemplateStep(frame, options, state_, templates_);
  files_.save(templates_, result);
  track.trackedPoint = state_.trackedPoint;
  track.previousPoint = state_.previousPoint;
  track.status = state_.trackStatus;
  track.searchWindow = {state_.searchAreaWidth, state_.searchAreaHeight};
  return result;
}

void removeScaledTemplates(const std::string& workDir) {
  // An empty work folder names no folder, so nothing is removed.
  if (workDir.empty()) return;
  // The first two copies are the enlarged and the reduced template.
  std::vector<std::string> copies;
  for (int copy = 0; copy < kScaledTemplateCopies; ++copy)
    copies.push_back(scaledTemplateFile(copy));
  removeRunFiles(workDir, copies);
}

}  // namespace zv
