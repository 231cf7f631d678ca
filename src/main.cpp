// Zelkova Vovudi: follows one object through a video and uses the track for
// stabilization, overlays and effects.
#include <QApplication>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/data_directory.h"
#include "app/exit_codes.h"
#include "app/start_phase.h"
#include "platform/desktop_platform.h"
#include "run_module.h"
#include "state/app_state.h"
#include "ui/opencv_windows.h"

// A video named on the command line (the desktop's "Open with") is offered
// selected in the dialog that chooses the video.
std::string suggestedVideo(int argc, char** argv) {
  std::error_code ec;
  if (argc < 2) return {};
  const std::filesystem::path video = std::filesystem::absolute(argv[1], ec);
  return ec ? std::string() : video.string();
}

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const std::string video = suggestedVideo(argc, argv);
  // Started from any directory, the program runs in its data directory.
  zv::enterDataDirectory();
  zv::OpenCvWindows windows;
  zv::DesktopPlatform platform(video);
  auto app = std::make_unique<zv::AppState>();
  if (!zv::runStartPhase(*app, windows, platform)) return zv::kExitNoStartScreen;
  std::string error;
  const zv::RunAfterStartScreenFunction runAfterStartScreen = zv::loadRunModule(error);
  if (!runAfterStartScreen) {
    std::cerr << "Zelkova Vovudi cannot load its video part: " << error << std::endl;
    platform.messageBox("Zelkova Vovudi", "The program is incomplete: " + error);
    return zv::kExitIncomplete;
  }
  return runAfterStartScreen(*app, windows, platform);
}
