// Real windows through OpenCV's highgui (Qt): fixed-size windows without a
// tool bar, so the right button reaches the pointer callbacks.
#pragma once

#include <set>

#include "ui/windows.h"

namespace zv {

class OpenCvWindows : public Windows {
 public:
  void show(const std::string& title, const cv::Mat& image) override;
  int waitKey(int ms) override;
  void setMouseCallback(const std::string& title, MouseCallback callback, void* userdata) override;
  void move(const std::string& title, int x, int y) override;
  void destroy(const std::string& title) override;
  void destroyAll() override;
  bool closeRequested() const override { return closeRequested_; }

 private:
  void ensure(const std::string& title);
  void noticeClosedWindows();
  std::set<std::string> open_;
  bool closeRequested_ = false;
};

}  // namespace zv
