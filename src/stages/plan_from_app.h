// The plan of a run, taken from the interactive program's record when the
// set-up has ended.
#pragma once

#include "engine/run_track.h"
#include "plan/run_plan.h"
#include "state/app_state.h"

namespace zv {

RunPlan planFromApp(const AppState& app);
// The parts of the plan a set-up preview needs.
TrackerPlan trackerPlanFromApp(const AppState& app);
ObjectPlan objectPlanFromApp(const AppState& app);

// The track as the record holds it, and back: the interactive stages keep
// their points in the record between the run's parts. The overlay's size
// tracks change hands rather than being copied.
void takeTrackFromApp(AppState& app, RunTrack& track);
void giveTrackToApp(RunTrack& track, AppState& app);

}  // namespace zv
