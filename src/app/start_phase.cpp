/*
 * Prepares the record and runs the start screen. It clears the grids, reads the saved language,
 * names the background clip, then opens and loops the menu; only a failed open gives false.
 */
#include "app/start_phase.h"

#include "app/presets.h"
#include "app/run_steps.h"
#include "app/start_screen.h"

namespace zv {

bool runStartPhase(AppState& app, Windows& windows, Platform& platform) {
  clearGrids(app.storage);
  readLanguageFile(app.options);
  app.options.BackgroundClipName = "blankclip";
  const StartScreenRecords records{app.options, app.startScreen};
  if (!openStartScreen(records, app.input, windows, platform)) return false;
  runStartScreen(records, app.input, windows, platform);
  return true;
}

}  // namespace zv
