// The run's one decision whether a frame's object is found or lost, taken
// from the tracker's evidence relative to the run itself (see
// tracking/lost_rule.h) and from shot cuts. track.csv, the run's count of
// lost frames and the covering of a lost object all read this decision.
#pragma once

#include <opencv2/core.hpp>
#include <optional>

#include "engine/template_run_tracker.h"
#include "plan/run_plan.h"
#include "tracking/lost_rule.h"
#include "tracking/shot_cut.h"

namespace zv {

class LostDecision {
 public:
  explicit LostDecision(const TrackerPlan& tracker);

  // Before the tracker runs on a frame: whether the frame begins a new shot.
  // A cut makes the object lost until it is found again.
  void beginFrame(const cv::Mat& frame);
  // The same where the run has looked for the cut itself: a run that
  // follows several objects looks once per frame, not once per object.
  void beginFrame(bool cut) { cut_ = cut; }
  bool cut() const { return cut_; }

  // What a template step may do on this frame; `speed` is the object's
  // recent speed in pixels per frame, which the search window must cover.
  MatchLimits matchLimits(double speed) const;

  // The verdicts on the tracker's evidence; a found frame joins the baseline.
  // A match at `at` far from the object's last found place, for an object of
  // `size` moving at `speed` pixels a frame, is judged like finding a lost
  // object again.
  LostVerdict judgeMatch(double error, bool valid, cv::Point at, cv::Size size, double speed);
  LostVerdict judgeCount(long long count);

 private:
  LostRuleOptions options_;
  LostRuleState state_;
  ShotCutDetector cuts_;
  bool cut_ = false;
  std::optional<cv::Point> lastFound_;
};

}  // namespace zv
