// Zelkova Vovudi: follows one object through a video and uses the track for
// stabilization, overlays and effects. With arguments it is the command line,
// which opens no window and starts no Qt application; with none, or with one
// existing file (a video the desktop hands over), the interactive program.
// Both faces run their video work in the run module (run_module.h), so the
// start screen appears before the video libraries are loaded.
#include <malloc.h>

#include <QApplication>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/data_directory.h"
#include "app/exception_text.h"
#include "app/exit_codes.h"
#include "app/start_phase.h"
#include "platform/desktop_platform.h"
#include "platform/display_check.h"
#include "run_module.h"
#include "state/app_state.h"
#include "ui/opencv_windows.h"

namespace {

// A video named on the command line (the desktop's "Open with") is offered
// selected in the dialog that chooses the video.
bool isHandedOverFile(int argc, char** argv) {
  std::error_code ec;
  return argc == 2 && std::filesystem::is_regular_file(argv[1], ec);
}

std::string suggestedVideo(int argc, char** argv) {
  std::error_code ec;
  if (!isHandedOverFile(argc, argv)) return {};
  const std::filesystem::path video = std::filesystem::absolute(argv[1], ec);
  return ec ? std::string() : video.string();
}

int runInteractive(int argc, char** argv) {
  if (const std::string problem = zv::displayProblem(); !problem.empty()) {
    std::cerr << "Zelkova Vovudi cannot open its windows: " << problem
              << ".\nWithout a display the command line runs saved plans: zelkova --help"
              << std::endl;
    return zv::kExitNoStartScreen;
  }
  QApplication qt(argc, argv);
  const std::string video = suggestedVideo(argc, argv);
  // Started from any directory, the program runs in its data directory.
  zv::enterDataDirectory();
  zv::OpenCvWindows windows;
  zv::DesktopPlatform platform(video);
  auto app = std::make_unique<zv::AppState>();
  if (!zv::runStartPhase(*app, windows, platform)) return zv::kExitNoStartScreen;
  if (windows.closeRequested()) return zv::kExitOk;  // closed: nothing is written
  std::string error;
  const auto runAfterStartScreen = reinterpret_cast<zv::RunAfterStartScreenFunction>(
      zv::loadRunModuleEntry(zv::kRunModuleEntry, error));
  if (!runAfterStartScreen) {
    std::cerr << "Zelkova Vovudi cannot load its video part: " << error << std::endl;
    platform.messageBox("Zelkova Vovudi", "The program is incomplete: " + error);
    return zv::kExitIncomplete;
  }
  return runAfterStartScreen(*app, windows, platform);
}

int runCommandLine(int argc, char** argv) {
  std::string error;
  const auto run = reinterpret_cast<zv::RunCommandLineFunction>(
      zv::loadRunModuleEntry(zv::kCommandLineEntry, error));
  if (!run) {
    std::cerr << "Zelkova Vovudi cannot load its video part: " << error << std::endl;
    return zv::kExitIncomplete;
  }
  return run(argc, argv);
}

// Every frame allocates and frees pictures of a megabyte or more: decoded
// frames, grey copies, pyramids, warped and encoded frames. Above the C
// library's default threshold such blocks are mapped from the system and
// handed back on every free, and each new frame's pages fault in anew, which
// cost a quarter of a stabilization's processor time. Blocks up to 64 MiB
// (a 4K frame and more) stay in the program's heap and are reused, and up
// to 256 MiB of free heap is kept rather than returned at once.
void keepFrameMemory() {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  keepFrameMemory();
  // The interactive run catches what escapes it; this catches what fails
  // around it and on the command line.
  try {
    if (argc > 1 && !isHandedOverFile(argc, argv)) return runCommandLine(argc, argv);
    return runInteractive(argc, argv);
  } catch (...) {
    std::cerr << "Zelkova Vovudi stopped: " << zv::describeCurrentException() << std::endl;
    return zv::kExitRunFailed;
  }
}
