#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// The preview stage of threshold tracking (RunMode 0) and edge tracking
// (RunMode 1): windows "Capture" and "settings" until a key.
void runCentroidPreviewStage(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
