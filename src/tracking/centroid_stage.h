// The threshold and edge trackers as the tracking run and their set-up
// previews use them: the settings come from AppState, and the reported point,
// the lost status and the measured zoom go back into it.
#pragma once

#include <opencv2/core.hpp>

#include "state/app_state.h"
#include "tracking/threshold_tracker.h"

namespace zv {

// The area clicked in "video" before the set-up, as the trackers measure it;
// empty when no complete rectangle was clicked.
cv::Rect clickedArea(const AppState& app);

CentroidTrackOptions centroidTrackOptions(const AppState& app);
ColorBox colorBoxOf(const AppState& app);

// The mask of the run mode's tracker (colour box or edges) for a frame.
cv::Mat centroidMask(const AppState& app, const cv::Mat& frame);

class CentroidTrackingStage {
 public:
  // One frame: ReportedPoint, PreviousReportedPoint, TrackStatus and (in
  // overlay runs) MeasuredZoom are updated. Returns the tracker's image.
  cv::Mat step(AppState& app, const cv::Mat& frame);

  // The part of the image the centroid of the last step was taken over.
  cv::Rect measured() const { return last_.measured; }

 private:
  CentroidTrackState state_;
  CentroidStepResult last_;
};

}  // namespace zv
