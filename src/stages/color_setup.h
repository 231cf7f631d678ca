#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// The colour set-up of the emphasis and colorize effects, with the template
// selected by two clicks in "video".
void runColorSetup(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
