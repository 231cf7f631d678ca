// The script video.avs of a run and, for an overlay that follows the
// object's size, its size files rex.txt and rey.txt.
#pragma once

#include "engine/run_observer.h"
#include "engine/run_track.h"
#include "plan/run_plan.h"

namespace zv {

// Writes video.avs (and, for overlays that follow the object's size, rex.txt
// and rey.txt) into the work folder, each replacing the file of an earlier
// run, from the plan and the track's offsets and overlay sizes. False when
// the run has no script: effect runs, the workshop, the second colour mode.
bool writeScriptFiles(const RunPlan& plan, const RunTrack& track, RunObserver& observer);

}  // namespace zv
