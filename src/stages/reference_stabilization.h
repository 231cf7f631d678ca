#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// The frame loop of the reference-area stabilization: every frame is searched
// for the reference area of the previous frame; the motions add up to a path
// whose segments, once closed, give each frame its remaining shake, written
// negated to x.txt and y.txt from FrameIndex on and appended to the offset
// lists. A key ends the loop; the frames of the open segment then get no
// record. The template passes from frame to frame in memory; "image1.bmp"
// holds the last one when the loop ends. Returns 0, or -1 when the video
// cannot be opened. Without a reference area the user is told so and no
// frame is read.
int runReferenceStabilization(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
