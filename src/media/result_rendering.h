#pragma once

#include "state/app_state.h"
#include "platform/platform.h"
#include "ui/windows.h"

namespace zv {

// Joins the numbered frames im<k>.jpg of the tracking run into thresh.avi in
// WorkDir, showing the progress in "writing avi".
void renderResultVideo(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
