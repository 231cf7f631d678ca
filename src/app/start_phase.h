// The start of the interactive program: the language file, the start screen
// and the user's choices on it. It reads no video, so the program shows its
// start screen before the video libraries are loaded.
#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// Runs the start screen until the user starts a run; false when the start
// screen cannot be opened.
bool runStartPhase(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
