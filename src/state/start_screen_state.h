// One group of the interactive program's record (state/app_state.h).
#pragma once

#include <opencv2/core.hpp>

#include "state/start_options.h"

namespace zv {

// The start screen while it is open.
struct StartScreenState {
  cv::Mat StartImage;
  int MenuGroup = 0;  // 0..5
  int RedrawStart = 0;
  int StartRequested = 0;
  int HiddenClickStep = 0;  // 0..5
};

// What the start screen's rows, rules and clicks edit: the options and the
// screen's own state.
struct StartScreenRecords {
  StartOptions& options;
  StartScreenState& startScreen;
};

}  // namespace zv
