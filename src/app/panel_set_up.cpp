#include "app/panel_set_up.h"

#include <iostream>

#include "panels/hit_maps.h"

namespace zv {

void buildPanelHitMaps(AppState& app) {
  buildHitMaps(app);
}

// The panels take their knob columns from the settings when their stages
// open them. The filter pipeline with its 20 regions is not in this build;
// the console says so and the run goes on.
void setPanelStartValues(AppState&) {
  std::cout << "not built yet: the filter regions of the workshop" << std::endl;
}

}  // namespace zv
