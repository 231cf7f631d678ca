// The input facts of a plan on a clip made by the test, as the command line
// would read them from the clip: its path, the results' folder, its frame
// rate, frame count and frame size.
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "plan/run_plan.h"

namespace zv::test {

InputPlan clipInput(const std::string& clip, const std::string& workDir, int frames, cv::Size frame,
                    double fps = 25.0);

}  // namespace zv::test
