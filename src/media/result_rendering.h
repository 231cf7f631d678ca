#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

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

// What became of the numbered frames; the run's report carries it.
struct ResultVideoCounts {
  int written = 0;
  int unreadable = 0;  // frame files that could not be read
  int notWritten = 0;  // frames the writer did not take
};

// Joins the numbered frames im<k>.jpg of the tracking run into thresh.avi in
// WorkDir, showing the progress in "writing avi". A frame file that cannot be
// read, and a frame the writer does not take, each get one console line.
ResultVideoCounts renderResultVideo(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
