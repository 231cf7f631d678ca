// The maxima of the panel rows. The pointer callbacks refresh them at the
// start of every event, so maxima that depend on the frame size or on the
// mode are always current; code that sets a value directly refreshes them
// before it moves a knob.
#pragma once

#include "state/app_state.h"

namespace zv {

// "settings" rows of the tracking and stabilization modes and "settings 3" of
// the workshop, chosen by RunMode; the second colour mode keeps its own.
void refreshSettingsMaxima(AppState& app);
// The template panel's rows; constant for a run.
void refreshTemplateMaxima(AppState& app);
// The colour panel's rows and mini sliders, by the effects that are on.
void refreshColorMaxima(AppState& app);

}  // namespace zv
