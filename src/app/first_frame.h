// The frame the set-up stages start from: frame 0 of the video (or the still
// image), with the field rule applied, saved as image.bmp in WorkDir.
#pragma once

#include "platform/platform.h"
#include "state/input_state.h"
#include "state/start_options.h"

namespace zv {

enum class FirstFrame {
  kReady,
  kInputUnreadable,  // the input gives no frame (said)
  kFolderFull,       // the folder of the video takes no picture (said)
};

// Grabbing records the loaded frame in the input's grabber records.
FirstFrame prepareFirstFrame(const StartOptions& options, InputState& input, Platform& platform);

}  // namespace zv
