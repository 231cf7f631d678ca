// The centroid trackers (threshold, edge and multi-point tracking) as a run
// uses them: the settings come from the plan, and the reported point, the
// lost status and the measured zoom go into the run's track. Threshold and
// multi-point tracking measure slopes and mass instead of the centroid when
// the plan asks for it.
#pragma once

#include <opencv2/core.hpp>

#include "engine/run_track.h"
#include "plan/run_plan.h"
#include "tracking/multi_point.h"
#include "tracking/threshold_tracker.h"

namespace zv {

// The area clicked in "video" before the set-up, as the trackers measure it;
// empty when no complete rectangle was clicked.
cv::Rect clickedArea(const ObjectPlan& object);

CentroidTrackOptions centroidTrackOptions(const RunPlan& plan);
ColorBox colorBoxOf(const TrackerPlan& tracker);

// The trackers that report a point of a mask.
bool centroidTracker(TrackerKind kind);
// The run measures slopes and mass on the mask instead of its centroid.
bool measuresSlopeMass(const TrackerPlan& tracker);

// The mask of the tracker (colour box, edges or grey threshold) for a frame.
cv::Mat centroidMask(const TrackerPlan& tracker, const cv::Mat& frame);

class CentroidRunTracker {
 public:
  // One frame: the reported point, its previous point, the status and (in
  // overlay runs) the measured zoom are updated. Returns the tracker's image.
  cv::Mat step(const RunPlan& plan, RunTrack& track, const cv::Mat& frame);

  // The part of the image the centroid of the last step was taken over.
  cv::Rect measured() const { return last_.measured; }
  // The slope-and-mass measurement of the last step; only valid when the
  // run measures slopes and mass.
  const SlopeMassStepResult& slopeMass() const { return slopeMass_; }

 private:
  void slopeMassStep(const RunPlan& plan, const RunTrack& track, const cv::Mat& mask);

  CentroidTrackState state_;
  CentroidStepResult last_;
  MultiPointState points_;
  SlopeMassStepResult slopeMass_;
};

}  // namespace zv
