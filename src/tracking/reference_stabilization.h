#pragma once

#include "state/app_state.h"
#include "platform/platform.h"
#include "ui/windows.h"

namespace zv {

// The frame loop of the reference-area stabilization: every frame is matched
// against the reference area and its offsets are appended to x.txt and y.txt.
// Returns 0, or -1 when the video cannot be opened.
int runReferenceStabilization(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
