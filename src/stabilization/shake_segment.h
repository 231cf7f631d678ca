// The path of the reference-area stabilization, cut into segments. Each
// frame's motion adds to the segment's path; when the segment is closed, the
// smooth part of its movement (a raised-cosine ramp from nothing to the
// segment's total motion) is taken off the path, and what remains of each
// frame is its shake.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace zv {

// A segment that reaches this many frames is closed: the drift check costs
// one ramp value per frame of the segment, and a steady pan through a long
// video would otherwise never close one.
inline constexpr int kSegmentCapacity = 50000;

// The character of the motion so far in a segment.
enum MotionState : int {
  kNoMotionYet = 0,
  kSteadyRight = 1,  // +x
  kSteadyLeft = 2,   // -x
  kSteadyDown = 3,   // +y
  kSteadyUp = 4,     // -y
  kUnsteady = 5,
};

struct ShakeSegment {
  std::vector<cv::Point> deltas;  // the motion of each frame
  std::vector<cv::Point> path;    // running sum of deltas up to each frame
  cv::Point sum{0, 0};            // the last entry of path
  int motionState = kNoMotionYet;
  bool end = false;  // the segment must be written and closed
  int length() const { return static_cast<int>(deltas.size()); }
};

// The state after a frame with motion d whose predecessor moved by previous.
int nextMotionState(int state, cv::Point d, cv::Point previous);

// The ramp at frame i of a segment whose last frame is `last` (at least 1):
// 0.5 (1 + cos(pi (1 + i / last))), rising from 0 at i = 0 to 1 at i = last.
float rampWeight(int i, int last);

// What remains of a path point once the ramp's share of the total is taken off.
cv::Point remainingShake(cv::Point path, cv::Point sum, float weight);

// Adds a frame's motion: path and sum, the motion state and, while the motion
// is unsteady, the drift check, which marks the segment for closing when a
// remaining shake of an earlier frame would exceed driftLimit on either axis.
void addSegmentFrame(ShakeSegment& segment, cv::Point d, int driftLimit);

// The remaining shake of every frame of the segment in order; a segment of
// one frame keeps its own path value, a longer one ends at (0, 0). The
// segment is left empty for the next frames.
std::vector<cv::Point> closeSegment(ShakeSegment& segment);

}  // namespace zv
