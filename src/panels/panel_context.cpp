/*
 * The shared opening step of the panel pointer callbacks: it resolves the context, refreshes the
 * maxima, stores the hit id, and ends any drag on a left release.
 */
#include "panels/panel_context.h"

#include "ui/windows.h"

namespace zv {

PanelContext* startPanelPointer(void* userdata, void (*refreshMaxima)(PanelRecords),
                                HitMap PanelInteraction::*map, int event, int x, int y) {
  auto* context = static_cast<PanelContext*>(userdata);
  if (context == nullptr) return nullptr;
  PanelRecords records = context->records;
  if (refreshMaxima) refreshMaxima(records);
  records.interaction.HitId = (records.interaction.*map).at(x, y);
  // HitId is already stored when a left release returns null, so the release still leaves the hit
  // behind.
  if (event != kLeftUp) return context;
  records.interaction.DragState = 0;
  return nullptr;
}

}  // namespace zv
