#include "app/panel_set_up.h"

#include "panels/filter_panels.h"
#include "panels/hit_maps.h"

namespace zv {

void buildPanelHitMaps(PanelRecords records) {
  buildHitMaps(records);
}

// The other panels take their knob columns from the settings when their
// stages open them; the filter slots' rectangles start as the whole frame.
void setPanelStartValues(PanelRecords records) {
  setFilterRegionStartValues(records);
}

}  // namespace zv
