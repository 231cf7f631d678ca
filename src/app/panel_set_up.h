// What the panels need before their stages run: the hit maps for the chosen
// options, and once the frame size is known, the filter regions of the
// workshop.
#pragma once

#include "state/app_state.h"

namespace zv {

void buildPanelHitMaps(AppState& app);
void setPanelStartValues(AppState& app);

}  // namespace zv
