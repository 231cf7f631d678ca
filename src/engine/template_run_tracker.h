// The template tracker as a run uses it: its settings come from the plan, its
// templates from the files in the run's folder (written at the latest when
// the set-up ends), and its position goes into the run's track.
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "engine/run_track.h"
#include "plan/run_plan.h"
#include "tracking/template_files.h"
#include "tracking/template_tracker.h"

namespace zv {

// What the run's lost rule allows a template step on this frame: the error at
// or above which the object is lost, the error below which its template may
// be refreshed, and the margin the search window keeps around the template.
// The default allows what the plan alone allows.
struct MatchLimits {
  float lost = 1.0000001f;
  float refresh = 1.0000001f;
  int leastMargin = 0;
  // A lost object's search of the whole frame: on the first frame after the
  // loss and every this many frames after it (see tracking/lost_rule.h).
  int wholeFrameEvery = 1;
};

class TemplateRunTracker {
 public:
  explicit TemplateRunTracker(const std::string& workDir, bool exchangeEveryStep = false);

  // One frame: the track's points, status and search window are updated, the
  // template files rewritten.
  TemplateStepResult step(const RunPlan& plan, RunTrack& track, const cv::Mat& frame,
                          const MatchLimits& limits = {});

  const TemplateTrackState& state() const { return state_; }

 private:
  TemplateFiles files_;
  TemplateTrackState state_;
  TemplateSet templates_;
};

// What the plan's tracker settings and the lost rule's limits of this frame
// give every template step; the caller adds the frame and the object's place.
TemplateTrackOptions trackerStepOptions(const TrackerPlan& tracker, const MatchLimits& limits);

TemplateTrackOptions templateTrackOptions(const RunPlan& plan, const RunTrack& track,
                                          const MatchLimits& limits = {});

// Removes the scaled templates the template trackers leave in the run's
// folder (the enlarged and reduced templates, the matcher's scaled copies):
// working files of the frames.
void removeScaledTemplates(const std::string& workDir);

}  // namespace zv
