// The interactive face's observer of a run part that may have something to
// tell the user: the run's pictures in the windows, its messages in a message
// box.
#pragma once

#include <string>

#include "platform/platform.h"
#include "stages/result_video_stage.h"
#include "stages/window_observer.h"

namespace zv {

class StageObserver : public WindowObserver {
 public:
  StageObserver(Windows& windows, Platform& platform)
      : WindowObserver(windows), platform_(platform) {}

  void message(const std::string& title, const std::string& text) override {
    platform_.messageBox(title, text);
  }
  std::unique_ptr<ResultWriter> chooseResultWriter(const RunPlan& plan) override {
    return askForResultWriter(plan, platform_);
  }

 private:
  Platform& platform_;
};

}  // namespace zv
