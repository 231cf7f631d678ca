// The frame the set-up stages start from: frame 0 of the video (or the still
// image), with the field rule applied, saved as image.bmp in WorkDir.
#pragma once

#include "platform/platform.h"
#include "state/app_state.h"

namespace zv {

enum class FirstFrame {
  kReady,
  kInputUnreadable,  // the input gives no frame (said)
  kFolderFull,       // the folder of the video takes no picture (said)
};

// Also sets the panels' start values, which need the frame size.
FirstFrame prepareFirstFrame(AppState& app, Platform& platform);

}  // namespace zv
