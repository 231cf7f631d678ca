// What the panels need before their stages run: the hit maps for the chosen
// options, and once the frame size is known, the filter regions of the
// workshop.
#pragma once

#include "state/panel_records.h"

namespace zv {

void buildPanelHitMaps(PanelRecords records);
void setPanelStartValues(PanelRecords records);

}  // namespace zv
