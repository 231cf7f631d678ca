// One group of the interactive program's record (state/app_state.h).
#pragma once

#include <opencv2/core.hpp>

namespace zv {

// The start screen while it is open.
struct StartScreenState {
  cv::Mat StartImage;
  int MenuGroup = 0;  // 0..5
  int RedrawStart = 0;
  int StartRequested = 0;
  int HiddenClickStep = 0;  // 0..5
};

}  // namespace zv
