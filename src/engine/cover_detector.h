// The detector of a cover run as the run's object finder: the faces and
// number plates the plan asks for, found by the cascades of the plan's
// cascade folder, loaded once per run.
#pragma once

#include <string>

#include "engine/cover_run.h"
#include "plan/run_plan.h"

namespace zv {

// Why the plan's detector cannot run (a cascade file missing or unreadable),
// or "" (also when the plan asks for no detection).
std::string coverDetectorFault(const CoverPlan& cover);

// The finder of the plan's detector; empty when the plan asks for none or,
// with `error` saying why, when its cascades cannot be loaded.
ObjectFinder coverDetector(const CoverPlan& cover, std::string& error);

}  // namespace zv
