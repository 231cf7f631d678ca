// The interactive set-up of the run before the frames are processed.
#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// The template size hint, the overlay image and the set-up stage of the run
// mode, in this order. False when the overlay dialog was cancelled.
bool runSetUpStages(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
