#include "app/controller.h"

#include "app/first_frame.h"
#include "app/frame_processing.h"
#include "app/input_choice.h"
#include "app/input_opening.h"
#include "app/panel_set_up.h"
#include "app/presets.h"
#include "app/run_conditions.h"
#include "app/run_steps.h"
#include "app/set_up_stages.h"
#include "app/start_screen.h"
#include "app/working_files.h"
#include "media/finished_video_stage.h"
#include "media/result_rendering.h"
#include "script/avs_script.h"
#include "tracking/centroid_previews.h"
#include "tracking/multi_point_stage.h"
#include "tracking/position_files.h"
#include "tracking/reference_area.h"
#include "tracking/stabilization_stage.h"

namespace zv {

namespace {

// A run that stops before its results still removes what it left in WorkDir.
int endEarly(AppState& app, Platform& platform, int exitCode) {
  finalCleanUp(app, platform, RunEnd::Early);
  return exitCode;
}

bool startUp(AppState& app, Windows& windows, Platform& platform) {
  clearGrids(app);
  readLanguageFile(app);
  app.BackgroundClipName = "blankclip";
  return openStartScreen(app, windows, platform);
}

void runPreviewStages(AppState& app, Windows& windows, Platform& platform) {
  if (runsStabilizationStage(app)) runStabilizationStage(app, windows, platform);
  if (app.RunMode == kThresholdTracking || app.RunMode == kEdgeTracking)
    runCentroidPreviewStage(app, windows, platform);
}

// A run whose frame processing went through no frame has no results: no
// script is written from empty lists, and nothing is handed to the desktop.
void finishOutputs(AppState& app, Windows& windows, Platform& platform) {
  if (app.ResultVideoOn) renderResultVideo(app, windows, platform);
  appendFinalPositionLines(app);
  // The script is for a frame server that does not run here; the finished
  // video shows its result.
  if (!processedNoFrame(app) && writeScript(app, platform)) renderFinishedVideo(app, windows);
}

}  // namespace

int runController(AppState& app, Windows& windows, Platform& platform) {
  // 1, 2: start-up and the start screen.
  if (!startUp(app, windows, platform)) return kExitNoStartScreen;
  runStartScreen(app, windows, platform);
  if (windows.closeRequested()) return kExitOk;  // closed: nothing is written
  // 3 to 5: what the chosen options fix for the run.
  buildPanelHitMaps(app);
  takeRunCopies(app);
  writeLanguageFile(app);
  // 6, 7: the input; nothing in WorkDir is touched before it is chosen.
  if (!chooseVideo(app, platform)) return kExitOk;
  deleteOldWorkingFiles(app, platform);
  // 8 to 11: the input opened, its frame access, the per-frame lists, image.bmp.
  if (!openInput(app, platform)) return endEarly(app, platform, kExitVideoUnreadable);
  decideFrameAccessMode(app);
  sizePerFrameFlags(app);
  if (app.RunMode != kSecondColorMode && !prepareFirstFrame(app, platform))
    return endEarly(app, platform, kExitVideoUnreadable);
  // 12 to 14: the set-up stages and previews.
  if (!skipsSetUpStages(app) && !runSetUpStages(app, windows, platform))
    return endEarly(app, platform, kExitOk);
  // The reference-area loop needs the rectangle of the area selection; a run
  // without one stops here, before anything is written.
  if (runsReferenceStabilization(app) && !referenceAreaReady(app, platform))
    return endEarly(app, platform, kExitOk);
  runPreviewStages(app, windows, platform);
  if (abandonedByClose(app, windows, platform)) return endEarly(app, platform, kExitOk);
  // 15 to 18: the position files, the multi-point set-up, the frame processing.
  createPositionFiles(app);
  if (app.RunMode == kMultiPointTracking) runMultiPointStage(app, windows, platform);
  if (abandonedByClose(app, windows, platform)) return endEarly(app, platform, kExitOk);
  const int processed = runFrameProcessing(app, windows, platform);
  if (processed != kExitOk) return processed;
  // 19 to 21: result video, closing records, script; 22: clean-up and presentation.
  if (!app.ZoomRotationOn) finishOutputs(app, windows, platform);
  finalCleanUp(app, platform, processedNoFrame(app) ? RunEnd::Early : RunEnd::Complete);
  return kExitOk;
}

}  // namespace zv
