#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// The tracking run of the tracking modes: one pass per frame until the video
// ends or a key is pressed. Returns 0, or -1 when the video cannot be opened.
int runTrackingLoop(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
