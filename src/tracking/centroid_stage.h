// The centroid trackers (threshold, edge and multi-point tracking) as the
// tracking run and their set-up previews use them: the settings come from
// AppState, and the reported point, the lost status and the measured zoom go
// back into it. Threshold and multi-point tracking measure slopes and mass
// instead of the centroid when the run asks for it.
#pragma once

#include <opencv2/core.hpp>

#include "state/app_state.h"
#include "tracking/multi_point.h"
#include "tracking/threshold_tracker.h"

namespace zv {

// The area clicked in "video" before the set-up, as the trackers measure it;
// empty when no complete rectangle was clicked.
cv::Rect clickedArea(const AppState& app);

CentroidTrackOptions centroidTrackOptions(const AppState& app);
ColorBox colorBoxOf(const AppState& app);

// The run modes whose tracker reports a point of a mask.
bool centroidMode(const AppState& app);
// The run measures slopes and mass on the mask instead of its centroid.
bool measuresSlopeMass(const AppState& app);

// The mask of the run mode's tracker (colour box, edges or grey threshold)
// for a frame.
cv::Mat centroidMask(const AppState& app, const cv::Mat& frame);

class CentroidTrackingStage {
 public:
  // One frame: ReportedPoint, PreviousReportedPoint, TrackStatus and (in
  // overlay runs) MeasuredZoom are updated. Returns the tracker's image.
  cv::Mat step(AppState& app, const cv::Mat& frame);

  // The part of the image the centroid of the last step was taken over.
  cv::Rect measured() const { return last_.measured; }
  // The slope-and-mass measurement of the last step; only valid when the
  // run measures slopes and mass.
  const SlopeMassStepResult& slopeMass() const { return slopeMass_; }

 private:
  void slopeMassStep(AppState& app, const cv::Mat& mask);

  CentroidTrackState state_;
  CentroidStepResult last_;
  MultiPointState points_;
  SlopeMassStepResult slopeMass_;
};

}  // namespace zv
