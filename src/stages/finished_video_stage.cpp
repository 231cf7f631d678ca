/*
 * Turns the app record into a run plan and writes the finished video through a WindowObserver over
 * the given windows, either into the caller's sink or with the writer's own output.
 */
#include "stages/finished_video_stage.h"

#include "engine/finished_video_output.h"
#include "stages/plan_from_app.h"
#include "stages/window_observer.h"

namespace zv {

int renderFinishedVideo(const AppState& app, Windows& windows, VideoSink& sink) {
  WindowObserver observer(windows);
  return writeFinishedVideo(planFromApp(app), observer, sink);
}

int renderFinishedVideo(const AppState& app, Windows& windows) {
  WindowObserver observer(windows);
  return writeFinishedVideo(planFromApp(app), observer);
}

}  // namespace zv
