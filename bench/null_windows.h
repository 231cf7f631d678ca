// A window backend that shows nothing and never reports a key, so that a
// benchmark times a stage without any display work.
#pragma once

#include <string>

#include "ui/windows.h"

namespace zv::bench {

class NullWindows : public zv::Windows {
 public:
  void show(const std::string&, const cv::Mat&) override {}
  int waitKey(int) override { return -1; }
  void setMouseCallback(const std::string&, zv::MouseCallback, void*) override {}
  void move(const std::string&, int, int) override {}
  void destroy(const std::string&) override {}
  void destroyAll() override {}
  bool closeRequested() const override { return false; }
};

}  // namespace zv::bench
