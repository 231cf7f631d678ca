/*
 * Builds the stabilization plan from the record, both for the options and for the run; a run that
 * measured no frame exits with -1, any other with 0.
 */
#include "stages/zoom_rotation_stage.h"

#include "stages/plan_from_app.h"
#include "stages/window_observer.h"

namespace zv {

ZoomRotationOptions zoomRotationOptions(const AppState& app) {
  return zoomRotationOptions(planFromApp(app));
}

int runZoomRotationStabilization(AppState& app, Windows& windows, Platform&) {
  WindowObserver observer(windows);
  return runZoomRotation(planFromApp(app), observer).measuredFrames == 0 ? -1 : 0;
}

}  // namespace zv
