#include "stages/script_stage.h"

#include "engine/script_files.h"
#include "stages/plan_from_app.h"

namespace zv {

// The files are written by the engine; the dialogs have nothing to say here.
bool writeScript(AppState& app, Platform&) {
  const RunPlan plan = planFromApp(app);
  RunTrack track;
  takeTrackFromApp(app, track);
  NullObserver observer;
  const bool written = writeScriptFiles(plan, track, observer);
  giveTrackToApp(track, app);
  return written;
}

}  // namespace zv
