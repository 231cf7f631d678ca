// The sub-sampled matcher as the tracking run uses it: its settings come from
// AppState, its templates from the files in WorkDir ("image1.bmp" and the
// scaled copies "image2.bmp" .. "image13.bmp"), carried in memory during the
// run and written when the stage ends, and its position goes back into the
// shared tracking state.
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "effects/subsampled_matcher.h"
#include "state/app_state.h"

namespace zv {

class MatcherTrackingStage {
 public:
  explicit MatcherTrackingStage(const AppState& app);
  ~MatcherTrackingStage();
  MatcherTrackingStage(const MatcherTrackingStage&) = delete;
  MatcherTrackingStage& operator=(const MatcherTrackingStage&) = delete;

  // One frame: TrackedPoint, PreviousPoint, TrackStatus and the search window
  // size of AppState are updated.
  MatcherResult step(AppState& app, const cv::Mat& frame);

  const MatcherState& state() const { return state_; }

 private:
  void load(const AppState& app);
  void writeTemplates();

  std::string dir_;
  MatcherState state_;
  MatcherTemplates templates_;
  bool loaded_ = false;
  bool currentChanged_ = false;
  std::array<bool, kScaledCopies> copyChanged_{};
  bool stepEnlargedSaid_ = false;
};

MatcherOptions matcherOptions(const AppState& app);

// "image2.bmp" .. "image13.bmp" for copies 0 .. 11.
std::string scaledCopyFile(int copy);

}  // namespace zv
