/*
 * Mouse callback of the settings panel. startPanelPointer receives the callback's arguments with
 * refreshSettingsMaxima and the SettingsMap member, and a null result ends the call. Otherwise
 * applyRowPointer turns the event into drags or steps over every row of SettingsGroup.
 */
#include "panels/drag_machine.h"
#include "panels/panel_context.h"
#include "panels/panel_maxima.h"
#include "panels/panel_mouse.h"
#include "state/panel_records.h"
#include "ui/windows.h"

namespace zv {

void onSettingsPanelMouse(int event, int x, int y, int flags, void* userdata) {
  PanelContext* context = startPanelPointer(userdata, refreshSettingsMaxima,
                                            &PanelInteraction::SettingsMap, event, x, y);
  if (context == nullptr) return;
  // The group, drag state and hit id used below are all reached through this copy of the records.
  PanelRecords records = context->records;
  GroupRowActions rows(records.interaction.SettingsGroup,
                       static_cast<int>(records.interaction.SettingsGroup.rows.size()));
  applyRowPointer(records.interaction.DragState, event, x, flags, records.interaction.HitId, rows);
}

}  // namespace zv
