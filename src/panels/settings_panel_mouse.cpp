#include "panels/drag_machine.h"
#include "panels/panel_context.h"
#include "panels/panel_maxima.h"
#include "panels/panel_mouse.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

void onSettingsPanelMouse(int event, int x, int y, int flags, void* userdata) {
  PanelContext* context =
      startPanelPointer(userdata, refreshSettingsMaxima, &AppState::SettingsMap, event, x, y);
  if (context == nullptr) return;
  AppState& app = *context->app;
  GroupRowActions rows(app.SettingsGroup, static_cast<int>(app.SettingsGroup.rows.size()));
  applyRowPointer(app.DragState, event, x, flags, app.HitId, rows);
}

}  // namespace zv
