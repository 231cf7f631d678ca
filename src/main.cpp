// Zelkova Vovudi: follows one object through a video and uses the track for
// stabilization, overlays and effects.
#include <QApplication>
#include <iostream>
#include <memory>

#include "app/data_directory.h"
#include "app/exit_codes.h"
#include "app/guarded_run.h"
#include "platform/desktop_platform.h"
#include "state/app_state.h"
#include "ui/opencv_windows.h"

int main(int argc, char** argv) {
  // The run catches what escapes it; this catches what fails around it.
  try {
    QApplication qt(argc, argv);
    // Started from any directory, the program runs in its data directory.
    zv::enterDataDirectory();
    zv::OpenCvWindows windows;
    zv::DesktopPlatform platform;
    auto app = std::make_unique<zv::AppState>();
    return zv::runGuarded(*app, windows, platform);
  } catch (...) {
    std::cerr << "Zelkova Vovudi stopped: " << zv::describeCurrentException() << std::endl;
    return zv::kExitRunFailed;
  }
}
