// The writer of the result video thresh.avi as the interactive program
// chooses it: the user is asked to wait and picks the codec (or, with the own
// AVI writer, the compression at the first frame).
#pragma once

#include <memory>

#include "media/result_writer.h"
#include "plan/run_plan.h"
#include "platform/platform.h"

namespace zv {

// The user is asked to wait and chooses the writer: the codec dialog comes at
// once, the own AVI writer's compression dialog at the first frame.
std::unique_ptr<ResultWriter> askForResultWriter(const RunPlan& plan, Platform& platform);

}  // namespace zv
