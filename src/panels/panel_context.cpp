#include "panels/panel_context.h"

#include "ui/windows.h"

namespace zv {

PanelContext* startPanelPointer(void* userdata, void (*refreshMaxima)(AppState&),
                                HitMap PanelInteraction::*map, int event, int x, int y) {
  auto* context = static_cast<PanelContext*>(userdata);
  if (context == nullptr || context->app == nullptr) return nullptr;
  AppState& app = *context->app;
  if (refreshMaxima) refreshMaxima(app);
  app.interaction.HitId = (app.interaction.*map).at(x, y);
  if (event != kLeftUp) return context;
  app.interaction.DragState = 0;
  return nullptr;
}

}  // namespace zv
