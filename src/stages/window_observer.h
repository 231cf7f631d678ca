// The interactive program's way of watching a run: the run's pictures in the
// windows "video", "processing", "effect" and "writing avi", a key press in
// any of them as a stop request.
#pragma once

#include "engine/run_observer.h"
#include "ui/windows.h"

namespace zv {

class WindowObserver : public RunObserver {
 public:
  explicit WindowObserver(Windows& windows) : windows_(windows) {}

  bool stopRequested() override;
  bool showsPictures() const override { return true; }
  void picture(RunView view, const cv::Mat& image) override;
  void partEnded(RunPart part) override;

 private:
  Windows& windows_;
};

// The title of the window that shows a view of the run.
const char* runViewWindow(RunView view);

}  // namespace zv
