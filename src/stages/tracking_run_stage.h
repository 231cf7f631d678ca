// The tracking run as the interactive program starts it: the plan from its
// record, the frames in its windows, the track back into the record.
#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// One pass per frame until the video ends or a key is pressed. Returns 0, or
// -1 when the video cannot be opened.
int runTrackingLoop(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
