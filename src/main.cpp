// Zelkova Vovudi: follows one object through a video and uses the track for
// stabilization, overlays and effects.
#include <QApplication>
#include <memory>

#include "app/controller.h"
#include "app/data_directory.h"
#include "platform/desktop_platform.h"
#include "state/app_state.h"
#include "ui/opencv_windows.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  // Started from any directory, the program runs in its data directory.
  zv::enterDataDirectory();
  zv::OpenCvWindows windows;
  zv::DesktopPlatform platform;
  auto app = std::make_unique<zv::AppState>();
  return zv::runController(*app, windows, platform);
}
