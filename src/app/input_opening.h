// Opening the chosen input: its properties, the values derived from its
// frame size, and the clean frames panel.
#pragma once

#include "platform/platform.h"
#include "state/input_state.h"
#include "state/start_options.h"
#include "state/tracking_state.h"

namespace zv {

// Fills FrameRate, FrameCount, FrameWidth, FrameHeight (and the second
// video's), TargetPoint, the derived values and LastFrameIndex. An input that
// cannot be opened, or gives no picture size, is told to the user and gives
// false: the run has nothing to work on.
bool openInput(const StartOptions& options, InputState& input, TrackingState& tracking,
               Platform& platform);

// The message for an input whose frames cannot be read.
void showInputUnreadable(const StartOptions& options, const InputState& input, Platform& platform,
                         const std::string& path);

}  // namespace zv
