#include "stages/window_observer.h"

namespace zv {

const char* runViewWindow(RunView view) {
  switch (view) {
    case RunView::kProcessing:
      return "processing";
    case RunView::kEffect:
      return "effect";
    case RunView::kWritingVideo:
      return "writing avi";
    case RunView::kVideo:
    default:
      return "video";
  }
}

bool WindowObserver::stopRequested() {
  // A closed window stops the run as a key does.
  return windows_.waitKey(1) != -1 || windows_.closeRequested();
}

// The progress of a written video is shown as it goes; a key there does not
// stop the writing, so the window only gets its time to draw.
void WindowObserver::picture(RunView view, const cv::Mat& image) {
  windows_.show(runViewWindow(view), image);
  if (view == RunView::kWritingVideo) windows_.waitKey(1);
}

void WindowObserver::partEnded(RunPart part) {
  if (part == RunPart::kFrames)
    windows_.destroyAll();
  else
    windows_.destroy(runViewWindow(RunView::kWritingVideo));
}

}  // namespace zv
