// The camera's path through a clip and the correction that keeps its smooth
// part and removes the shake. The path of frame k is the product of the
// motions of frames 1..k; each of its parameters (shift, angle, log of the
// scale, about the frame centre) is smoothed with a straight line fitted over
// a window of frames around k, the frames weighted by a bell around k, so a
// steady pan or zoom is kept exactly and a shake faster than the window is
// taken out whole.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "stabilization/similarity_motion.h"

namespace zv {

struct PathOptions {
  int radius = 30;                  // frames on each side of the smoothing window
  bool stillCamera = false;         // hold the picture where the first frame has it
  bool correctZoomRotation = true;  // false: correct the shift only
  double maxShiftX = 1e9;           // largest correction, pixels
  double maxShiftY = 1e9;
  double maxAngle = 1e9;  // radians
  double maxZoom = 1e9;   // fraction of the scale: 0.03 is 3 %
};

// Where each frame's picture stands, relative to the first frame.
std::vector<Similarity> accumulatePath(const std::vector<Similarity>& motions, cv::Point2d centre);

// The smooth path: a line fitted to each parameter over the window
// [k - radius, k + radius], with weights exp(-d² / 2σ²) for a frame d frames
// from k, σ = radius / 2.5. Within `radius` frames of the clip's start or end
// the window is moved inward so that it keeps its length where the clip is
// long enough; there the line's level is the bell's mean over the frames that
// exist and its slope that of an evenly weighted line over the moved window,
// so a steady pan is still kept exactly and the picture does not drift with
// the shake of the clip's first and last frames.
std::vector<Similarity> smoothPath(const std::vector<Similarity>& path, int radius);

// Per frame, the transform that takes the frame's picture to where the smooth
// path has it, within the allowed correction.
std::vector<Similarity> pathCorrections(const std::vector<Similarity>& path,
                                        const PathOptions& options, cv::Point2d centre);

// The smallest zoom about the centre (1 or more) with which no corrected frame
// shows a border.
double borderHidingZoom(const std::vector<Similarity>& corrections, cv::Size frame);

// The warp of a frame: the correction, then the zoom about the centre.
cv::Matx23d frameWarp(const Similarity& correction, double zoom, cv::Point2d centre);

}  // namespace zv
