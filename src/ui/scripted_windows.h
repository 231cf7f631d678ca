// Window backend without a display. Tests queue steps; each waitKey call takes
// the next step, delivers its pointer events to the installed callbacks in
// order, and returns its key. Every shown image and window call is recorded.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "ui/windows.h"

namespace zv {

struct ScriptedPointer {
  std::string window;
  int event = kLeftDown;
  int x = 0;
  int y = 0;
  int flags = 0;
};

struct ScriptedStep {
  std::vector<ScriptedPointer> pointers;
  int key = -1;
  std::string closed;  // a window the user closes with the window manager
};

class ScriptedWindows : public Windows {
 public:
  // ---- Queueing ----
  void queueStep(ScriptedStep step) { steps_.push_back(std::move(step)); }
  // One step with a left press and release at (x, y).
  void click(const std::string& window, int x, int y, int flags = 0);
  // One step with a single pointer event.
  void pointer(const std::string& window, int event, int x, int y, int flags = 0);
  void key(int key);
  // One step in which the user closes `window` with the window manager.
  void closeWindow(const std::string& window);
  // n steps in which nothing happens.
  void idle(int n = 1);
  size_t pendingSteps() const { return steps_.size(); }
  // Key returned once the queue is used up, so that a stage waiting for a key
  // ends instead of spinning forever. -1 keeps it waiting.
  void setExhaustedKey(int key) { exhaustedKey_ = key; }

  // ---- Windows interface ----
  void show(const std::string& title, const cv::Mat& image) override;
  int waitKey(int ms) override;
  void setMouseCallback(const std::string& title, MouseCallback callback, void* userdata) override;
  void move(const std::string& title, int x, int y) override;
  void destroy(const std::string& title) override;
  void destroyAll() override;
  bool closeRequested() const override { return closeRequested_; }

  // ---- Records ----
  // Last image shown in a window (empty when none was shown).
  cv::Mat lastShown(const std::string& title) const;
  int showCount(const std::string& title) const;
  // The most recent images per window, oldest first (at most kHistory).
  const std::deque<cv::Mat>& history(const std::string& title) const;
  bool isOpen(const std::string& title) const { return open_.count(title) > 0; }
  // Window calls in order, such as "show video", "move video 10 20", "destroy video",
  // "close video" (by the user) and "refused show video" (after a close).
  const std::vector<std::string>& calls() const { return calls_; }
  int waitCount() const { return waitCount_; }
  int exhaustedWaits() const { return exhaustedWaits_; }
  // Pointer events that found no callback on their window.
  int droppedPointers() const { return dropped_; }

  static constexpr size_t kHistory = 16;

 private:
  struct Callback {
    MouseCallback fn = nullptr;
    void* userdata = nullptr;
  };
  std::deque<ScriptedStep> steps_;
  std::map<std::string, std::deque<cv::Mat>> shown_;
  std::map<std::string, int> showCounts_;
  std::map<std::string, Callback> callbacks_;
  std::map<std::string, bool> open_;
  std::vector<std::string> calls_;
  int exhaustedKey_ = 27;
  int waitCount_ = 0;
  int exhaustedWaits_ = 0;
  int dropped_ = 0;
  bool closeRequested_ = false;
};

}  // namespace zv
