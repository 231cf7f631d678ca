// What every pointer callback of this folder reaches through its userdata
// pointer: the run's state and the platform that plays the click sounds. The
// stage that installs a callback owns the context for as long as its windows
// are open.
#pragma once

#include "state/app_state.h"
#include "platform/platform.h"

namespace zv {

struct PanelContext {
  AppState* app = nullptr;
  Platform* platform = nullptr;
};

}  // namespace zv
