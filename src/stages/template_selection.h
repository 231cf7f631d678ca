#pragma once

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// The template selection of template tracking: the user moves through the
// video, draws the template (and the search limit) and fixes the settings.
void runTemplateSelection(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
