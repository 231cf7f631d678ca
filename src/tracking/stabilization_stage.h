#pragma once

#include "state/app_state.h"
#include "platform/platform.h"
#include "ui/windows.h"

namespace zv {

// The stabilization set-up: windows "Video" and "stabilization settings".
void runStabilizationStage(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
