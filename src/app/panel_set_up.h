// What the panels need before their stages run: the hit maps for the chosen
// options, and once the frame size is known, the filter regions of the
// workshop.
#pragma once

#include "app/app_state.h"

namespace zv {

void BuildPanelHitMaps(AppState& app);
void SetPanelStartValues(AppState& app);

}  // namespace zv
