// The sub-sampled matcher as a run uses it: its settings come from the plan,
// its templates from the files in the run's folder ("image1.bmp" and the
// scaled copies "image2.bmp" .. "image13.bmp"), carried in memory during the
// run and written when the tracker ends, and its position goes into the
// run's track.
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <string>

#include "engine/run_track.h"
#include "engine/template_run_tracker.h"
#include "plan/run_plan.h"
#include "tracking/subsampled_matcher.h"

namespace zv {

class MatcherRunTracker {
 public:
  explicit MatcherRunTracker(const std::string& workDir);
  ~MatcherRunTracker();
  MatcherRunTracker(const MatcherRunTracker&) = delete;
  MatcherRunTracker& operator=(const MatcherRunTracker&) = delete;

  // One frame: the track's points, status and search window are updated.
  MatcherResult step(const RunPlan& plan, RunTrack& track, const cv::Mat& frame,
                     const MatchLimits& limits = {});

  const MatcherState& state() const { return state_; }

 private:
  void load(const RunPlan& plan);
  void writeTemplates();

  std::string dir_;
  MatcherState state_;
  MatcherTemplates templates_;
  bool loaded_ = false;
  bool currentChanged_ = false;
  std::array<bool, kScaledCopies> copyChanged_{};
  bool stepEnlargedSaid_ = false;
};

MatcherOptions matcherOptions(const RunPlan& plan, const RunTrack& track,
                              const MatchLimits& limits = {});

// "image2.bmp" .. "image13.bmp" for copies 0 .. 11.
std::string scaledCopyFile(int copy);

}  // namespace zv
