/*
 * Runs the interactive set-up before frame processing and ends it with a message when the user
 * closes a window.
 */
#include "app/set_up_stages.h"

#include "app/area_selection.h"
#include "app/input_choice.h"
#include "app/messages.h"
#include "app/run_conditions.h"
#include "stages/color_setup.h"
#include "stages/template_selection.h"
#include "stages/workshop_loop.h"

namespace zv {

namespace {

const Message kWindowClosed{
    {"window closed", "A window was closed, so the run ends; no result has been written."},
    {"Fenster geschlossen",
     "Ein Fenster wurde geschlossen, daher endet der Lauf; kein Ergebnis wurde geschrieben."}};

}  // namespace

bool abandonedByClose(const StartOptions& options, const Windows& windows, Platform& platform) {
  if (!windows.closeRequested()) return false;
  showMessage(platform, options.Language, kWindowClosed);
  return true;
}

bool runSetUpStages(AppState& app, Windows& windows, Platform& platform) {
  if (showsTemplateSizeHint(app.options)) showTemplateSizeHint(app.options, platform);
  // A cancelled overlay dialog ends set-up at once, before any stage opens.
  if (app.options.OverlayOn && !chooseOverlayImage(app.options, app.input, platform)) return false;
  // The workshop stands outside the chain below, so with OverlayOn and no colour effect the
  // template stage follows it.
  if (runsWorkshop(app.options)) runWorkshop(app, windows, platform);
  if (runsColorStage(app.options))
    runColorSetup(app, windows, platform);
  else if (runsTemplateAndAreaStage(app.options))
    runTemplateSelection(app, windows, platform);
  else if (runsAreaSelection(app.options))
    runAreaStage(app, windows, platform);
  // The close check runs once after every stage, so a window closed in any of them is reported
  // here a single time.
  return !abandonedByClose(app.options, windows, platform);
}

}  // namespace zv
