#include "app/set_up_stages.h"

#include "app/area_selection.h"
#include "app/input_choice.h"
#include "app/run_conditions.h"
#include "colorize/colour_setup.h"
#include "tracking/template_selection.h"
#include "workshop/workshop_loop.h"

namespace zv {

bool RunSetUpStages(AppState& app, Windows& windows, Platform& platform) {
  if (ShowsTemplateSizeHint(app)) ShowTemplateSizeHint(app, platform);
  if (app.OverlayOn && !ChooseOverlayImage(app, platform)) return false;
  if (RunsWorkshop(app)) runWorkshop(app, windows, platform);
  if (RunsColourStage(app))
    runColourSetup(app, windows, platform);
  else if (RunsTemplateAndAreaStage(app))
    runTemplateSelection(app, windows, platform);
  else if (RunsAreaSelection(app))
    runAreaStage(app, windows, platform);
  return true;
}

}  // namespace zv
