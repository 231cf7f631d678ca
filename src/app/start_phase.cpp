#include "app/start_phase.h"

#include "app/presets.h"
#include "app/run_steps.h"
#include "app/start_screen.h"

namespace zv {

bool runStartPhase(AppState& app, Windows& windows, Platform& platform) {
  clearGrids(app.storage);
  readLanguageFile(app.options);
  app.options.BackgroundClipName = "blankclip";
  if (!openStartScreen(app, windows, platform)) return false;
  runStartScreen(app, windows, platform);
  return true;
}

}  // namespace zv
