#include "state/app_state.h"
#include "panels/color_panel_controls.h"
#include "panels/drag_machine.h"
#include "panels/panel_context.h"
#include "panels/panel_maxima.h"
#include "panels/panel_mouse.h"
#include "ui/windows.h"

namespace zv {
namespace {

bool colorEffectOn(const AppState& app) {
  return app.EmphasizeOn || app.WorkshopColorPanelOn || app.ColorizeOn ||
         app.RunMode == kSecondColorMode;
}

// Row 1 always reacts; rows 2 to 6 only where a panel with more than one row
// is up, and row 6 not for the overlay panel alone.
std::vector<bool> reactingRows(const AppState& app) {
  const bool more = app.OverlayOn || colorEffectOn(app);
  return {true, more, more, more, more, colorEffectOn(app)};
}

}  // namespace

void onColorPanelMouse(int event, int x, int y, int flags, void* userdata) {
  PanelContext* context =
      startPanelPointer(userdata, refreshColorMaxima, &AppState::ColorPanelMap, event, x, y);
  if (context == nullptr) return;
  AppState& app = *context->app;
  if (event == kMouseMove) app.ColorPanelPointer = {x, y};
  if (event == kRightDown && (flags & kFlagCtrl) &&
      (app.ColorizeOn || app.RunMode == kSecondColorMode))
    app.ColorizeTool = 2;
  GroupRowActions rows(app.ColorGroup, static_cast<int>(app.ColorGroup.rows.size()));
  rows.setReacting(reactingRows(app));
  if (applyRowPointer(app.DragState, event, x, flags, app.HitId, rows)) return;
  if (applyMiniSliderPointer(app, event, x, flags)) return;
  if (event == kLeftDown && context->platform != nullptr)
    pressColorButton(app, *context->platform, app.HitId);
}

}  // namespace zv
