// The template tracker as the tracking run uses it: its settings come from
// AppState, its templates from the files in WorkDir (written at the latest
// when the stage ends), and its position goes back into the shared tracking
// state.
#pragma once

#include <opencv2/core.hpp>

#include "state/app_state.h"
#include "tracking/template_files.h"
#include "tracking/template_tracker.h"

namespace zv {

class TemplateTrackingStage {
 public:
  explicit TemplateTrackingStage(const AppState& app, bool exchangeEveryStep = false);

  // One frame: TrackedPoint, PreviousPoint, TrackStatus and the search
  // window size of AppState are updated, the template files rewritten.
  TemplateStepResult step(AppState& app, const cv::Mat& frame);

  const TemplateTrackState& state() const { return state_; }

 private:
  TemplateFiles files_;
  TemplateTrackState state_;
  TemplateSet templates_;
};

TemplateTrackOptions templateTrackOptions(const AppState& app);

}  // namespace zv
