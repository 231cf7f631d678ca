// The frame-by-frame processing of the run: the tracking run of the tracking
// modes or the loop of the reference-area stabilization.
#pragma once

#include "app/exit_codes.h"
#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// Returns the exit code: 0, or kExitVideoUnreadable when the video cannot be
// opened for the processing (then nothing else of the run may follow).
int runFrameProcessing(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
