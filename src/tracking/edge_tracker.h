// The edge centroid tracker: the threshold tracker's step on the Canny edges
// of the frame instead of a colour mask.
#pragma once

#include <opencv2/core.hpp>

#include "tracking/threshold_tracker.h"

namespace zv {

struct EdgeThresholds {
  int first = 0;   // CannyThreshold1, 0..2040
  int second = 0;  // CannyThreshold2
};

// The Canny edges (aperture 3) of the frame's grey picture: 255 on an edge.
cv::Mat edgeMask(const cv::Mat& frame, const EdgeThresholds& thresholds);

// One frame of edge tracking: returns the edge image (8-bit, one channel,
// frame size) and fills `result` when given.
cv::Mat trackEdgeStep(const cv::Mat& frame, const EdgeThresholds& thresholds,
                      const CentroidTrackOptions& options, CentroidTrackState& state,
                      CentroidStepResult* result = nullptr);

}  // namespace zv
