// The reference area of the stabilization modes as the area selection leaves
// it, and whether the frame loop has one to work with.
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "engine/run_observer.h"
#include "plan/run_plan.h"

namespace zv {

// The part of the frame the frame loop cuts its templates from: the corner of
// the clicked rectangle with the size of the first template. Empty when no
// complete rectangle of at least one pixel was confirmed, when the first
// template cannot be read, or when that part does not lie inside the frame.
cv::Rect referenceCut(const RunPlan& plan, cv::Size firstTemplate);

// The first template, "image1.bmp" in the work folder, as the area selection
// left it; empty when there is none.
cv::Mat loadFirstTemplate(const std::string& workDir);

// True when the frame loop has a reference area. Otherwise the observer is
// told, in the plan's language, that the stabilization cannot run without
// one and that nothing was written.
bool referenceAreaReady(const RunPlan& plan, RunObserver& observer);

}  // namespace zv
