// The run's side of the frame grabber: which video each instance opens, and
// the frame the set-up stages show, grabbed into WorkDir and loaded from there.
#pragma once

#include <opencv2/core.hpp>

#include "media/frame_grabber.h"
#include "state/input_state.h"
#include "state/start_options.h"

namespace zv {

// Instance 2 opens the second video when there is one; the others VideoPath.
// Opening instance 1 fixes LastFrameIndex.
bool openRunGrabber(const StartOptions& options, InputState& input, FrameGrabber& grabber);

// Frame `index` through instance 1: grabbed to i.bmp unless it is there,
// recorded as the loaded frame, and loaded. Empty when no frame could be read.
cv::Mat loadSetUpFrame(InputState& input, FrameGrabber& grabber, int index);

}  // namespace zv
