// Where the template trackers start searching. With the search limit on and
// no usable area in the plan (none given, or one that does not hold the
// object), the area is placed around the object as the template selection
// places it; the first search window is the area's size.
#pragma once

#include "engine/run_track.h"
#include "plan/run_plan.h"

namespace zv {

// The plan's tracker with its search area placed; other plans as they are.
RunPlan withStartSearchArea(const RunPlan& plan);

// The track's first search window from the plan's search area.
void startSearchWindow(const RunPlan& plan, RunTrack& track);

}  // namespace zv
