// The script of the interactive program's run.
#pragma once

#include "platform/platform.h"
#include "state/app_state.h"

namespace zv {

// Writes video.avs (and, for overlays, rex.txt and rey.txt) into WorkDir.
// False when the run has no script: effect runs, the workshop, the second
// colour mode.
bool writeScript(AppState& app, Platform& platform);

}  // namespace zv
