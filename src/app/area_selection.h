#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// The area selection of the tracking and stabilization modes without a
// template: the user moves through the video in "frames", clicks the search
// limit or reference area in "video" and ends with a key.
void runAreaStage(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
