// The top of a run: no exception ends the process by abort. An exception
// that escapes the run ends it with a message that names what failed; by then
// the files the run was writing have been closed by their owners on the way
// up, the windows are closed, and the working files are removed (never with
// an empty WorkDir).
#pragma once

#include "app/exception_text.h"
#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

using RunFunction = int (*)(AppState&, Windows&, Platform&);

// Runs `run` (the whole controller by default); returns its exit code, or
// kExitRunFailed after an escaping exception.
int runGuarded(AppState& app, Windows& windows, Platform& platform, RunFunction run = nullptr);

}  // namespace zv
