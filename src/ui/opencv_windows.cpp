/*
 * Real window backend over highgui that remembers the windows it created. Each waitKey checks the
 * visibility of those windows after highgui has processed events. A window found closed sets
 * closeRequested for good. From then on, show, setMouseCallback and move do nothing for windows
 * outside the remembered set, so a closed window is not recreated.
 */
#include "ui/opencv_windows.h"

#include <opencv2/highgui.hpp>

#include "ui/window_minimum.h"

namespace zv {

void OpenCvWindows::ensure(const std::string& title) {
  if (open_.count(title)) return;
  cv::namedWindow(title, cv::WINDOW_AUTOSIZE | cv::WINDOW_GUI_NORMAL);
  open_.insert(title);
}

void OpenCvWindows::show(const std::string& title, const cv::Mat& image) {
  // Empty images are dropped before any window is made.
  if (image.empty() || (closeRequested_ && !open_.count(title))) return;
  ensure(title);
  cv::imshow(title, fillWindowMinimum(image));
}

int OpenCvWindows::waitKey(int ms) {
  const int key = cv::waitKey(ms);
  noticeClosedWindows();
  return key;
}

// The window manager's close removes the window from highgui (Qt): its
// visibility then reads below 1. Only windows this backend opened count.
void OpenCvWindows::noticeClosedWindows() {
  for (auto it = open_.begin(); it != open_.end();) {
    if (cv::getWindowProperty(*it, cv::WND_PROP_VISIBLE) >= 1.0) {
      ++it;
      continue;
    }
    // Never reset afterwards, not even by destroyAll.
    closeRequested_ = true;
    it = open_.erase(it);
  }
}

void OpenCvWindows::setMouseCallback(const std::string& title, MouseCallback callback,
                                     void* userdata) {
  if (closeRequested_ && !open_.count(title)) return;
  ensure(title);
  cv::setMouseCallback(title, callback, userdata);
}

void OpenCvWindows::move(const std::string& title, int x, int y) {
  if (closeRequested_ && !open_.count(title)) return;
  ensure(title);
  cv::moveWindow(title, x, y);
}

void OpenCvWindows::destroy(const std::string& title) {
  // Only remembered windows are destroyed, and closeRequested is left as it is.
  if (!open_.erase(title)) return;
  cv::destroyWindow(title);
}

void OpenCvWindows::destroyAll() {
  open_.clear();
  cv::destroyAllWindows();
}

}  // namespace zv
