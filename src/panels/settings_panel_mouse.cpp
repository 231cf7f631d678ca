#include "panels/drag_machine.h"
#include "panels/panel_context.h"
#include "panels/panel_maxima.h"
#include "panels/panel_mouse.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

void onSettingsPanelMouse(int event, int x, int y, int flags, void* userdata) {
  PanelContext* context = startPanelPointer(userdata, refreshSettingsMaxima,
                                            &PanelInteraction::SettingsMap, event, x, y);
  if (context == nullptr) return;
  AppState& app = *context->app;
  GroupRowActions rows(app.interaction.SettingsGroup,
                       static_cast<int>(app.interaction.SettingsGroup.rows.size()));
  applyRowPointer(app.interaction.DragState, event, x, flags, app.interaction.HitId, rows);
}

}  // namespace zv
