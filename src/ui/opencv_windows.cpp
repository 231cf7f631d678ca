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
  if (image.empty()) return;
  ensure(title);
  cv::imshow(title, fillWindowMinimum(image));
}

int OpenCvWindows::waitKey(int ms) {
  return cv::waitKey(ms);
}

void OpenCvWindows::setMouseCallback(const std::string& title, MouseCallback callback,
                                     void* userdata) {
  ensure(title);
  cv::setMouseCallback(title, callback, userdata);
}

void OpenCvWindows::move(const std::string& title, int x, int y) {
  ensure(title);
  cv::moveWindow(title, x, y);
}

void OpenCvWindows::destroy(const std::string& title) {
  if (!open_.erase(title)) return;
  cv::destroyWindow(title);
}

void OpenCvWindows::destroyAll() {
  open_.clear();
  cv::destroyAllWindows();
}

}  // namespace zv
