// Zelkova Vovudi: follows one object through a video and uses the track for
// stabilization, overlays and effects. With arguments it is the command line,
// which opens no window and starts no Qt application; with none, the
// interactive program.
#include <QApplication>
#include <iostream>
#include <memory>

#include "app/data_directory.h"
#include "app/exit_codes.h"
#include "app/guarded_run.h"
#include "cli/command_line.h"
#include "platform/desktop_platform.h"
#include "state/app_state.h"
#include "ui/opencv_windows.h"

namespace {

int runInteractive(int argc, char** argv) {
  QApplication qt(argc, argv);
  // Started from any directory, the program runs in its data directory.
  zv::enterDataDirectory();
  zv::OpenCvWindows windows;
  zv::DesktopPlatform platform;
  auto app = std::make_unique<zv::AppState>();
  return zv::runGuarded(*app, windows, platform);
}

}  // namespace

int main(int argc, char** argv) {
  // The interactive run catches what escapes it; this catches what fails
  // around it and on the command line.
  try {
    if (argc > 1) return zv::runCommandLine(argc, argv);
    return runInteractive(argc, argv);
  } catch (...) {
    std::cerr << "Zelkova Vovudi stopped: " << zv::describeCurrentException() << std::endl;
    return zv::kExitRunFailed;
  }
}
