// What the centroid trackers' set-up measures for an overlay run: the
// object's height in the first frame, by which the image is scaled as the
// object grows and shrinks.
#pragma once

#include <opencv2/core.hpp>

#include "plan/run_plan.h"

namespace zv {

// True for an overlay run of a centroid tracker whose plan leaves the
// object's height at its start value.
bool needsReferenceHeight(const RunPlan& plan);

// The height of the object inside the clicked area of `frame`, as the
// set-up's preview measures it; nothing when the frame is empty.
void measureReferenceHeight(RunPlan& plan, const cv::Mat& frame);

}  // namespace zv
