#include "app/panel_set_up.h"

#include <iostream>

namespace zv {

// Neither the panel interaction nor the filter pipeline is in this build; the
// run goes on without them, and the console says so.
void BuildPanelHitMaps(AppState&) {
  std::cout << "not built yet: panel hit maps" << std::endl;
}

void SetPanelStartValues(AppState&) {
  std::cout << "not built yet: starting knob positions and filter regions" << std::endl;
}

}  // namespace zv
