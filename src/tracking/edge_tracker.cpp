/*
 * Turns a frame into Canny edges and reuses the threshold tracker's centroid step on them.
 */
#include "tracking/edge_tracker.h"

#include <opencv2/imgproc.hpp>

namespace zv {

cv::Mat edgeMask(const cv::Mat& frame, const EdgeThresholds& t) {
  cv::Mat grey;
  // The frame must be 3-channel BGR. Canny then overwrites the grey picture in place.
  cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
  cv::Canny(grey, grey, t.first, t.second, 3);
  return grey;
}

cv::Mat trackEdgeStep(const cv::Mat& frame, const EdgeThresholds& t, const CentroidTrackOptions& o,
                      CentroidTrackState& s, CentroidStepResult* result) {
  cv::Mat edges = edgeMask(frame, t);
  const CentroidStepResult r = centroidStep(edges, o, s);
  // The result is copied out only when a pointer is given.
  if (result) *result = r;
  return edges;
}

}  // namespace zv
