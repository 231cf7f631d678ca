#include "app/set_up_stages.h"

#include "app/area_selection.h"
#include "app/input_choice.h"
#include "app/run_conditions.h"
#include "stages/color_setup.h"
#include "stages/template_selection.h"
#include "stages/workshop_loop.h"

namespace zv {

bool runSetUpStages(AppState& app, Windows& windows, Platform& platform) {
  if (showsTemplateSizeHint(app)) showTemplateSizeHint(app, platform);
  if (app.OverlayOn && !chooseOverlayImage(app, platform)) return false;
  if (runsWorkshop(app)) runWorkshop(app, windows, platform);
  if (runsColorStage(app))
    runColorSetup(app, windows, platform);
  else if (runsTemplateAndAreaStage(app))
    runTemplateSelection(app, windows, platform);
  else if (runsAreaSelection(app))
    runAreaStage(app, windows, platform);
  return true;
}

}  // namespace zv
