// The reference-area stabilization as the interactive program runs it: the
// loop's frames in "video", a key as the end, the user's hints in message
// boxes.
#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// True when the frame loop has a reference area. Otherwise the user is told
// that the stabilization cannot run without one and that nothing was written.
bool referenceAreaReady(const AppState& app, Platform& platform);

// The frame loop on the record's video (see engine/reference_stabilization.h),
// its records written from FrameIndex on and appended to the offset lists. A
// key ends the loop. Returns 0, or -1 when the video cannot be opened.
// Without a reference area the user is told so and no frame is read.
int runReferenceStabilization(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
