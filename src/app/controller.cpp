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
#include "media/result_rendering.h"
#include "script/avs_script.h"
#include "tracking/centroid_previews.h"
#include "tracking/multi_point_stage.h"
#include "tracking/position_files.h"
#include "tracking/stabilization_stage.h"

namespace zv {

namespace {

// A run that stops before its results still removes what it left in WorkDir.
int endEarly(AppState& app, Platform& platform, int exitCode) {
  FinalCleanUp(app, platform, RunEnd::Early);
  return exitCode;
}

bool startUp(AppState& app, Windows& windows, Platform& platform) {
  ClearGrids(app);
  ReadLanguageFile(app);
  app.BackgroundClipName = "blankclip";
  return OpenStartScreen(app, windows, platform);
}

void runPreviewStages(AppState& app, Windows& windows, Platform& platform) {
  if (RunsStabilizationStage(app)) runStabilizationStage(app, windows, platform);
  if (app.RunMode == kThresholdTracking || app.RunMode == kEdgeTracking)
    runCentroidPreviewStage(app, windows, platform);
}

void finishOutputs(AppState& app, Windows& windows, Platform& platform) {
  if (app.ResultVideoOn) renderResultVideo(app, windows, platform);
  appendFinalPositionLines(app);
  writeScript(app, platform);
}

}  // namespace

int RunController(AppState& app, Windows& windows, Platform& platform) {
  if (!startUp(app, windows, platform)) return kExitNoStartScreen;  // 1
  RunStartScreen(app, windows, platform);                            // 2
  BuildPanelHitMaps(app);                                            // 3
  TakeRunCopies(app);                                                // 4
  WriteLanguageFile(app);                                            // 5
  if (!ChooseVideo(app, platform)) return kExitOk;                   // 6: nothing touched yet
  DeleteOldWorkingFiles(app, platform);                              // 7
  if (!OpenInput(app, platform)) return endEarly(app, platform, kExitVideoUnreadable);  // 8
  DecideFrameAccessMode(app);                                        // 9
  SizePerFrameFlags(app);                                            // 10
  if (app.RunMode != kSecondColorMode && !PrepareFirstFrame(app, platform))  // 11
    return endEarly(app, platform, kExitVideoUnreadable);
  if (!SkipsSetUpStages(app) && !RunSetUpStages(app, windows, platform))    // 12
    return endEarly(app, platform, kExitOk);
  runPreviewStages(app, windows, platform);                          // 13, 14
  createPositionFiles(app);                                          // 15
  if (app.RunMode == kMultiPointTracking) runMultiPointStage(app, windows, platform);  // 16
  const int processed = RunFrameProcessing(app, windows, platform);  // 17, 18
  if (processed != kExitOk) return processed;
  if (!app.ZoomRotationOn) finishOutputs(app, windows, platform);    // 19 to 21
  FinalCleanUp(app, platform, RunEnd::Complete);                     // 22
  return kExitOk;
}

}  // namespace zv
