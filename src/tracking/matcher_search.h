// The search of the sub-sampled matcher over one prepared frame: the coarse
// search (full grid or line scans), the one-pixel refinement, the scale
// search over the scaled copies and the rotation search. Used by
// subsampled_matcher.cpp, which prepares the lists and the window grey.
#pragma once

#include "tracking/subsampled_matcher.h"

namespace zv {

struct SearchOutcome {
  bool valid = false;  // some position inside the window was evaluated
};

// Sets PreviousPoint, ChosenScale, MatchError, the object
// window (window coordinates) and the tracked point in window coordinates.
SearchOutcome searchObject(const cv::Mat& frame, const MatcherOptions& options,
                           MatcherState& state);

// The fraction of a pixel by which the true place of the last match of the
// template at its own size lies off its whole-pixel place (ObjectLeft,
// ObjectTop), from the sums of its samples there and one pixel to each side;
// 0 along an axis where a neighbour is outside the window.
cv::Point2d matchFraction(const MatcherState& state);

// The sum of absolute grey differences of the samples at candidate (x, y) of
// the window against `list`; the candidate must be valid.
double sadAt(const MatcherState& state, const float* list, int x, int y);

// The same with every sample rotated by `degrees` about the template centre,
// the frame's grey computed in double precision.
double rotatedSadAt(const cv::Mat& frame, const MatcherState& state, double degrees, int x, int y);

}  // namespace zv
