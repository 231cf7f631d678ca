#include "panels/color_panel_controls.h"
#include "panels/drag_machine.h"
#include "panels/panel_context.h"
#include "panels/panel_maxima.h"
#include "panels/panel_mouse.h"
#include "panels/panel_routines.h"
#include "state/app_state.h"
#include "state/color_pick_tool.h"
#include "ui/windows.h"

namespace zv {
namespace {

// Row 1 always reacts; rows 2 to 6 only where a panel with more than one row
// is up, and row 6 not for the overlay panel alone.
std::vector<bool> reactingRows(const AppState& app) {
  const ColorPanelsUp up = colorPanelsUp(app);
  const bool more = up.overlay || up.colorRows();
  return {true, more, more, more, more, up.colorRows()};
}

}  // namespace

void onColorPanelMouse(int event, int x, int y, int flags, void* userdata) {
  PanelContext* context = startPanelPointer(userdata, refreshColorMaxima,
                                            &PanelInteraction::ColorPanelMap, event, x, y);
  if (context == nullptr) return;
  AppState& app = *context->app;
  if (event == kMouseMove) app.interaction.ColorPanelPointer = {x, y};
  if (event == kRightDown && (flags & kFlagCtrl) && colorPanelsUp(app).colorize)
    app.interaction.ColorizeTool = kPickPanelColor;
  GroupRowActions rows(app.interaction.ColorGroup,
                       static_cast<int>(app.interaction.ColorGroup.rows.size()));
  rows.setReacting(reactingRows(app));
  if (applyRowPointer(app.interaction.DragState, event, x, flags, app.interaction.HitId, rows))
    return;
  if (applyMiniSliderPointer(app, event, x, flags)) return;
  if (event == kLeftDown && context->platform != nullptr)
    pressColorButton(app, *context->platform, app.interaction.HitId);
}

}  // namespace zv
