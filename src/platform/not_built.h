#pragma once

#include <string>

#include "platform/platform.h"

namespace zv {

// Said when a run reaches a stage that this build does not have yet; the run
// then goes on with its next step.
void showNotBuiltYet(Platform& platform, int language, const std::string& stage);

}  // namespace zv
