// The run once the set-up has ended: the plan taken from the record, carried
// out by the engine with the program's windows watching.
#pragma once

#include "app/exit_codes.h"
#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// Carries out the run; the record gets the run's track back. Returns the
// exit code: 0, or kExitVideoUnreadable when the video cannot be opened for
// the run (then nothing else of the run may follow).
int carryOutRun(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
