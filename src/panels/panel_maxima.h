// The maxima of the panel rows. The pointer callbacks refresh them at the
// start of every event, so maxima that depend on the frame size or on the
// mode are always current; code that sets a value directly refreshes them
// before it moves a knob.
#pragma once

#include "state/panel_records.h"

namespace zv {

// "settings" rows of the tracking and stabilization modes and "settings 3" of
// the workshop, chosen by RunMode; the second colour mode keeps its own.
void refreshSettingsMaxima(PanelRecords records);
// The template panel's rows; constant for a run.
void refreshTemplateMaxima(PanelRecords records);
// The colour panel's rows and mini sliders, by the effects that are on.
void refreshColorMaxima(PanelRecords records);

}  // namespace zv
