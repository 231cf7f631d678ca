#include "app/controller.h"

#include "app/first_frame.h"
#include "app/input_choice.h"
#include "app/input_opening.h"
#include "app/panel_set_up.h"
#include "app/presets.h"
#include "app/run_conditions.h"
#include "app/run_in_windows.h"
#include "app/run_steps.h"
#include "app/set_up_stages.h"
#include "app/start_phase.h"
#include "app/work_dir_check.h"
#include "app/working_files.h"
#include "media/run_folder.h"
#include "stages/centroid_previews.h"
#include "stages/multi_point_stage.h"
#include "stages/plan_from_app.h"
#include "stages/reference_stabilization_stage.h"
#include "stages/stabilization_stage.h"

namespace zv {

namespace {

// A run that stops before its results still removes what it left in WorkDir.
int endEarly(AppState& app, Platform& platform, int exitCode) {
  finalCleanUp(app.options, app.input, app.storage, platform, RunCompletion::Early);
  return exitCode;
}

void runPreviewStages(AppState& app, Windows& windows, Platform& platform) {
  if (runsStabilizationStage(app.options)) runStabilizationStage(app, windows, platform);
  if (app.options.RunMode == kThresholdTracking || app.options.RunMode == kEdgeTracking)
    runCentroidPreviewStage(app, windows, platform);
}

}  // namespace

int runController(AppState& app, Windows& windows, Platform& platform) {
  if (!runStartPhase(app, windows, platform)) return kExitNoStartScreen;
  if (windows.closeRequested()) return kExitOk;  // closed: nothing is written
  return runAfterStartScreen(app, windows, platform);
}

int runAfterStartScreen(AppState& app, Windows& windows, Platform& platform) {
  // What the chosen options fix for the run.
  buildPanelHitMaps(panelRecords(app));
  takeRunCopies(app.options, app.tracking);
  writeLanguageFile(app.options);
  // The input; nothing in WorkDir is touched before it is chosen.
  if (!chooseVideo(app.options, app.input, platform)) return kExitOk;
  // A folder that cannot be written is said before anything in it is touched.
  if (!checkWorkDirWritable(app.options, app.input, platform)) return kExitWorkDirUnwritable;
  // One run at a time writes into a folder.
  const RunFolderLock lock(app.input.WorkDir);
  if (!lock.held()) {
    showWorkDirBusy(app.options, app.input, platform);
    return kExitWorkDirUnwritable;
  }
  // Nothing of the user's is removed or written over unasked.
  if (!prepareWorkDir(app.options, app.input, planFromApp(app), platform)) return kExitOk;
  // The input opened, its frame access, the per-frame lists, image.bmp.
  if (!openInput(app.options, app.input, app.tracking, platform))
    return endEarly(app, platform, kExitVideoUnreadable);
  decideFrameAccessMode(app.options, app.input);
  sizePerFrameFlags(app.input, app.storage);
  if (app.options.RunMode != kSecondColorMode) {
    // A full disk ends with the code of a folder that cannot be written, as
    // on the command line.
    // The panels' start values need the frame size.
    setPanelStartValues(panelRecords(app));
    const FirstFrame first = prepareFirstFrame(app.options, app.input, platform);
    if (first == FirstFrame::kFolderFull) return endEarly(app, platform, kExitWorkDirUnwritable);
    if (first == FirstFrame::kInputUnreadable) return endEarly(app, platform, kExitVideoUnreadable);
  }
  // The set-up stages and previews.
  if (!skipsSetUpStages(app.options) && !runSetUpStages(app, windows, platform))
    return endEarly(app, platform, kExitOk);
  // The reference-area loop needs the rectangle of the area selection; a run
  // without one stops here, before anything is written.
  if (runsReferenceStabilization(app.options) && !referenceAreaReady(planFromApp(app), platform))
    return endEarly(app, platform, kExitOk);
  runPreviewStages(app, windows, platform);
  if (abandonedByClose(app.options, windows, platform)) return endEarly(app, platform, kExitOk);
  // The multi-point set-up, then the run: its frames and all its files.
  if (app.options.RunMode == kMultiPointTracking) runMultiPointStage(app, windows, platform);
  if (abandonedByClose(app.options, windows, platform)) return endEarly(app, platform, kExitOk);
  const int ran = carryOutRun(app, windows, platform);
  if (ran != kExitOk) return ran;
  // The clean-up and the presentation of the results.
  finalCleanUp(
      app.options, app.input, app.storage, platform,
      processedNoFrame(app.options, app.tracking) ? RunCompletion::Early : RunCompletion::Complete);
  return kExitOk;
}

}  // namespace zv
