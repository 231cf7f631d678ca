#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// The stabilization set-up of both stabilization methods: the start values of
// the stabilization settings, then passes that show the selection frame with
// the centre, drift limit, margins and angle pointer in "Video" and the panel
// "stabilization settings", until a key. The settings are held to their
// floors (and, in the zoom and rotation mode, the margins to the reference
// area) on every pass; the knobs follow.
void runStabilizationStage(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
