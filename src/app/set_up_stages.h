// The interactive set-up of the run before the frames are processed.
#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// True, after a message, when the user closed one of the windows: the run
// ends before its results.
bool abandonedByClose(const StartOptions& options, const Windows& windows, Platform& platform);

// The template size hint, the overlay image and the set-up stage of the run
// mode, in this order. False when the overlay dialog was cancelled or a
// window of the stage was closed.
bool runSetUpStages(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
