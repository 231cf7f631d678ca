// The template tracker as a run uses it: its settings come from the plan, its
// templates from the files in the run's folder (written at the latest when
// the set-up ends), and its position goes into the run's track.
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "engine/run_plan.h"
#include "engine/run_track.h"
#include "tracking/template_files.h"
#include "tracking/template_tracker.h"

namespace zv {

class TemplateRunTracker {
 public:
  explicit TemplateRunTracker(const std::string& workDir, bool exchangeEveryStep = false);

  // One frame: the track's points, status and search window are updated, the
  // template files rewritten.
  TemplateStepResult step(const RunPlan& plan, RunTrack& track, const cv::Mat& frame);

  const TemplateTrackState& state() const { return state_; }

 private:
  TemplateFiles files_;
  TemplateTrackState state_;
  TemplateSet templates_;
};

TemplateTrackOptions templateTrackOptions(const RunPlan& plan, const RunTrack& track);

// Removes the scaled templates the template trackers leave in the run's
// folder (the enlarged and reduced templates, the matcher's scaled copies):
// working files of the frames.
void removeScaledTemplates(const std::string& workDir);

}  // namespace zv
