// The pieces of the result video thresh.avi that need no run: its frame size,
// the names of the numbered frames it joins and the progress drawn on them.
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "state/click_rectangle.h"

namespace zv {

// The size of the frames of thresh.avi: the frame size without a clicked
// area, else the clicked area's size with each odd side raised by one.
struct ResultOutputSize {
  cv::Size size;
  bool raised = false;  // a side was raised, so every frame is resized
};
ResultOutputSize resultOutputSize(const ClickRectangle& clickRect, int frameWidth, int frameHeight);

// The numbered frame k of the tracking run in workDir.
std::string resultFramePath(const std::string& workDir, int k);

// The progress text "<done>/<last> frames saved", black and then white one
// pixel to the right and lower, near the bottom-left corner.
void drawRenderProgress(cv::Mat& frame, int done, int last);

}  // namespace zv
