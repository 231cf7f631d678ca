#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// The set-up of multi-point tracking: windows "settings" and "Capture".
void runMultiPointStage(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
