// The reference-area stabilization's check before the interactive run: the
// user's hint in a message box.
#pragma once

#include "plan/run_plan.h"
#include "platform/platform.h"

namespace zv {

// True when the frame loop has a reference area. Otherwise the user is told
// that the stabilization cannot run without one and that nothing was written.
bool referenceAreaReady(const RunPlan& plan, Platform& platform);

}  // namespace zv
