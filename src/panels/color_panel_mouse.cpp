/*
 * Pointer callback of the colour panel. It records the pointer position on moves, and with
 * colorize up a Ctrl + right press switches the colorize tool to picking a panel colour. The event
 * then goes first to the shared slider-row machine, then to the mini sliders, and a left press
 * that neither claimed goes to the buttons. Each handler returns as soon as it claims the event,
 * so this order decides which control wins.
 */
#include "panels/color_panel_controls.h"
#include "panels/drag_machine.h"
#include "panels/panel_context.h"
#include "panels/panel_maxima.h"
#include "panels/panel_mouse.h"
#include "panels/panel_routines.h"
#include "state/color_pick_tool.h"
#include "state/panel_records.h"
#include "ui/windows.h"

namespace zv {
namespace {

// Row 1 always reacts; rows 2 to 6 only where a panel with more than one row
// is up, and row 6 not for the overlay panel alone.
std::vector<bool> reactingRows(PanelRecords records) {
  // When neither the overlay nor colorRows() holds, only row 1 reacts. With the overlay alone,
  // rows 1 to 5 react, matching its five rows.
  const ColorPanelsUp up = colorPanelsUp(records.options);
  const bool more = up.overlay || up.colorRows();
  return {true, more, more, more, more, up.colorRows()};
}

}  // namespace

void onColorPanelMouse(int event, int x, int y, int flags, void* userdata) {
  PanelContext* context = startPanelPointer(userdata, refreshColorMaxima,
                                            &PanelInteraction::ColorPanelMap, event, x, y);
  // Without a context from startPanelPointer, the event is ignored.
  if (context == nullptr) return;
  PanelRecords records = context->records;
  if (event == kMouseMove) records.interaction.ColorPanelPointer = {x, y};
  if (event == kRightDown && (flags & kFlagCtrl) && colorPanelsUp(records.options).colorize)
    records.interaction.ColorizeTool = kPickPanelColor;
  // The row count is the size of ColorGroup.rows, not the number of rows the current panel shows.
  // reactingRows limits which of them act.
  GroupRowActions rows(records.interaction.ColorGroup,
                       static_cast<int>(records.interaction.ColorGroup.rows.size()));
  rows.setReacting(reactingRows(records));
  if (applyRowPointer(records.interaction.DragState, event, x, flags, records.interaction.HitId,
                      rows))
    return;
  if (applyMiniSliderPointer(records, event, x, flags)) return;
  if (event == kLeftDown && context->platform != nullptr)
    pressColorButton(records, *context->platform, records.interaction.HitId);
}

}  // namespace zv
