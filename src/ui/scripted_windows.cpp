/*
 * Test window backend. Each queueing helper adds one step (idle adds n empty ones), and each
 * waitKey consumes one step: it applies the step's window close first, then calls its pointer
 * events' callbacks in order, then returns its key. Window calls are logged as strings, and shown
 * images are cloned into a per-window history.
 */
#include "ui/scripted_windows.h"

namespace zv {

void ScriptedWindows::click(const std::string& window, int x, int y, int flags) {
  ScriptedStep step;
  // Press and release share one step, so both reach the callback in a single waitKey; only the
  // press carries the left-button flag.
  step.pointers.push_back({window, kLeftDown, x, y, flags | kFlagLeftButton});
  step.pointers.push_back({window, kLeftUp, x, y, flags});
  queueStep(std::move(step));
}

void ScriptedWindows::pointer(const std::string& window, int event, int x, int y, int flags) {
  ScriptedStep step;
  step.pointers.push_back({window, event, x, y, flags});
  queueStep(std::move(step));
}

void ScriptedWindows::key(int key) {
  ScriptedStep step;
  step.key = key;
  queueStep(std::move(step));
}

void ScriptedWindows::closeWindow(const std::string& window) {
  ScriptedStep step;
  step.closed = window;
  queueStep(std::move(step));
}

void ScriptedWindows::idle(int n) {
  for (int i = 0; i < n; ++i) queueStep({});
}

void ScriptedWindows::show(const std::string& title, const cv::Mat& image) {
  // After a user close, shows to windows that are not open are refused and only logged.
  if (closeRequested_ && !isOpen(title)) {
    calls_.push_back("refused show " + title);
    return;
  }
  calls_.push_back("show " + title);
  open_[title] = true;
  auto& h = shown_[title];
  // Cloned, so later drawing into the caller's image leaves the record unchanged; past kHistory
  // images the oldest is dropped.
  h.push_back(image.clone());
  if (h.size() > kHistory) h.pop_front();
  ++showCounts_[title];
}

int ScriptedWindows::waitKey(int) {
  ++waitCount_;
  // An empty queue returns exhaustedKey_ (27 unless set), so a stage waiting for a key ends.
  if (steps_.empty()) {
    ++exhaustedWaits_;
    return exhaustedKey_;
  }
  ScriptedStep step = std::move(steps_.front());
  steps_.pop_front();
  // A close applies only to an open window and removes its callback. Pointer events to that window
  // are then dropped, including those later in this same step.
  if (!step.closed.empty() && open_.erase(step.closed)) {
    calls_.push_back("close " + step.closed);
    callbacks_.erase(step.closed);
    closeRequested_ = true;
  }
  for (const auto& p : step.pointers) {
    auto it = callbacks_.find(p.window);
    if (it == callbacks_.end() || it->second.fn == nullptr) {
      ++dropped_;
      continue;
    }
    it->second.fn(p.event, p.x, p.y, p.flags, it->second.userdata);
  }
  return step.key;
}

void ScriptedWindows::setMouseCallback(const std::string& title, MouseCallback callback,
                                       void* userdata) {
  if (closeRequested_ && !isOpen(title)) return;
  // Logged only when the function changes; the userdata is replaced either way.
  if (callbacks_[title].fn != callback) calls_.push_back("setMouseCallback " + title);
  callbacks_[title] = {callback, userdata};
}

void ScriptedWindows::move(const std::string& title, int x, int y) {
  calls_.push_back("move " + title + " " + std::to_string(x) + " " + std::to_string(y));
}

void ScriptedWindows::destroy(const std::string& title) {
  calls_.push_back("destroy " + title);
  open_.erase(title);
  callbacks_.erase(title);
}

void ScriptedWindows::destroyAll() {
  calls_.push_back("destroyAll");
  open_.clear();
  callbacks_.clear();
}

cv::Mat ScriptedWindows::lastShown(const std::string& title) const {
  auto it = shown_.find(title);
  return it == shown_.end() || it->second.empty() ? cv::Mat() : it->second.back();
}

int ScriptedWindows::showCount(const std::string& title) const {
  auto it = showCounts_.find(title);
  return it == showCounts_.end() ? 0 : it->second;
}

const std::deque<cv::Mat>& ScriptedWindows::history(const std::string& title) const {
  // Unknown titles get a reference to one shared empty history.
  static const std::deque<cv::Mat> none;
  auto it = shown_.find(title);
  return it == shown_.end() ? none : it->second;
}

}  // namespace zv
