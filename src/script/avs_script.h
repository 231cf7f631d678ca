#pragma once

#include "state/app_state.h"
#include "platform/platform.h"

namespace zv {

// Writes video.avs (and, for overlays, rex.txt and rey.txt) into WorkDir.
void writeScript(AppState& app, Platform& platform);

}  // namespace zv
