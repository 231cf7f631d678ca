// The result video thresh.avi as the interactive program makes it: the user
// is asked to wait, picks the codec (or, with the own AVI writer, the
// compression at the first frame), and watches the progress in "writing avi".
#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// Joins the numbered frames im<k>.jpg of the tracking run into thresh.avi in
// WorkDir, showing the progress in "writing avi". A frame file that cannot be
// read is skipped with one console line.
void renderResultVideo(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
