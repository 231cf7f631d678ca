// The frame the set-up stages start from: frame 0 of the video (or the still
// image), with the field rule applied, saved as image.bmp in WorkDir.
#pragma once

#include "state/app_state.h"
#include "platform/platform.h"

namespace zv {

// Also sets the panels' start values, which need the frame size. False, after
// telling the user, when the input gives no frame.
bool prepareFirstFrame(AppState& app, Platform& platform);

}  // namespace zv
