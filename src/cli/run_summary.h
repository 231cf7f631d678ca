// The one line that ends every run of the command line: how it ended, the
// frames read, found and lost, the files written and the time taken.
#pragma once

#include <string>

#include "engine/run_engine.h"

namespace zv {

// "walk.avi: done: 300 frames read, 290 found, 10 lost; 5 files written in 12.3 s".
// A run that lost every frame says so, as it looks like a success otherwise.
// A cover run counts its objects and the object frames it covered instead:
// "crowd.mp4: done: 300 frames read, 4 objects, 1150 object frames covered,
// 40 of them held by the covering; 3 files written in 20.1 s".
std::string runSummary(const std::string& clipName, const RunReport& report, bool tracks);

}  // namespace zv
