// The real desktop: Qt dialogs, libcanberra sounds, the desktop's default
// applications. Needs a QApplication to exist.
#pragma once

#include <string>
#include <utility>

#include "platform/platform.h"

struct ca_context;

namespace zv {

class DesktopPlatform : public Platform {
 public:
  DesktopPlatform() = default;
  // The first file dialog opens with this file selected (a video the desktop
  // handed to the program); later dialogs start plain.
  explicit DesktopPlatform(std::string suggestedFile) : suggestedFile_(std::move(suggestedFile)) {}
  ~DesktopPlatform() override;
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  void messageBox(const std::string& title, const std::string& text) override;
  std::string openFileDialog() override;
  int chooseItem(const std::string& title, const std::string& prompt,
                 const std::vector<std::string>& items) override;
  void playSound(const std::string& nameOrAlias) override;
  void openWithDefaultApp(const std::string& path) override;

 private:
  std::string suggestedFile_;
  ca_context* sound_ = nullptr;
  bool soundTried_ = false;
};

}  // namespace zv
