/*
 * Builds a plan and track from AppState, runs the engine's tracking with a window observer, and
 * moves the track back even when the video failed to open.
 */
#include "stages/tracking_run_stage.h"

#include "engine/tracking_run.h"
#include "stages/plan_from_app.h"
#include "stages/window_observer.h"

namespace zv {

int runTrackingLoop(AppState& app, Windows& windows, Platform& /*platform*/) {
  const RunPlan plan = planFromApp(app);
  RunTrack track;
  takeTrackFromApp(app, track);
  WindowObserver observer(windows);
  const TrackingRunResult result = runTracking(plan, track, observer);
  giveTrackToApp(track, app);
  return result.opened ? 0 : -1;
}

}  // namespace zv
