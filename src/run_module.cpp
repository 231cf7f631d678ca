// The entry of the module that runs everything after the start screen.
#include "run_module.h"

#include "app/controller.h"
#include "app/guarded_run.h"
#include "cli/command_line.h"

extern "C" int zv_run_after_start_screen(zv::AppState& app, zv::Windows& windows,
                                         zv::Platform& platform) {
  return zv::runGuarded(app, windows, platform, zv::runAfterStartScreen);
}

extern "C" int zv_run_command_line(int argc, char** argv) {
  return zv::runCommandLine(argc, argv);
}
