// The part of the program that runs after the start screen (the choice of the
// video, the set-up stages, the run and its results) is a module of its own,
// loaded when the start screen ends: only it links the video libraries
// (reading and writing video, motion estimation), so the start screen appears
// without loading them.
#pragma once

#include <string>

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

using RunAfterStartScreenFunction = int (*)(AppState&, Windows&, Platform&);
using RunCommandLineFunction = int (*)(int, char**);

inline constexpr const char* kRunModuleFile = "zelkova-run.so";
inline constexpr const char* kRunModuleEntry = "zv_run_after_start_screen";
inline constexpr const char* kCommandLineEntry = "zv_run_command_line";

// The module's entry of this name, loaded from beside the program (the build
// tree), else from the directory the installation puts it in. Null when it
// cannot be loaded; `error` then says why.
void* loadRunModuleEntry(const char* entry, std::string& error);

}  // namespace zv

// The module's exported functions: everything after the start screen, and
// the command line face (which reads video from its start).
extern "C" int zv_run_after_start_screen(zv::AppState& app, zv::Windows& windows,
                                         zv::Platform& platform);
extern "C" int zv_run_command_line(int argc, char** argv);
