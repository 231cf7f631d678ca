// The phases of one run, from start-up to the final clean-up.
#pragma once

#include "app/exit_codes.h"
#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// Runs the whole program once; returns the process exit code.
int runController(AppState& app, Windows& windows, Platform& platform);

// Everything after the start screen, from the choice of the video to the
// final clean-up; returns the process exit code.
int runAfterStartScreen(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
