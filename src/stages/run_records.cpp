/*
 * Adapts the position-file routines to AppState: the files go by WorkDir, and the track is moved
 * out and back around the append.
 */
#include "stages/run_records.h"

#include "engine/position_files.h"
#include "stages/plan_from_app.h"

namespace zv {

void createPositionFiles(const AppState& app) {
  createPositionFiles(app.WorkDir);
}

void appendFinalPositionLines(AppState& app) {
  RunTrack track;
  takeTrackFromApp(app, track);
  appendFinalPositionLines(app.WorkDir, track);
  giveTrackToApp(track, app);
}

}  // namespace zv
