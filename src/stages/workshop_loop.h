#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// The still-frame filter and overlay workshop: its windows stay until the
// key that saves result.bmp in WorkDir.
void runWorkshop(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
