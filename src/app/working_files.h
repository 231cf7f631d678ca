// The working files of a run in WorkDir: those an earlier run may have left,
// removed before anything is written, and the temporaries removed at the end,
// when the results are also handed to their applications.
#pragma once

#include <array>

#include "plan/run_plan.h"
#include "platform/platform.h"
#include "state/input_state.h"
#include "state/run_file_names.h"
#include "state/run_storage.h"
#include "state/start_options.h"

namespace zv {

// Makes WorkDir ready before anything in it is touched: removes what an
// earlier run of the program left there (only files the folder's manifest
// lists and that are as that run left them), tells the user of files of
// theirs that the run would write over and offers to cancel, and claims the
// names the plan's run writes. False when the run must end here: the user
// cancelled, or the manifest cannot be written (said).
bool prepareWorkDir(const StartOptions& options, const InputState& input, const RunPlan& plan,
                    Platform& platform);

// A chosen input file lies in workDir under the name of a file the run writes
// there, so the run would overwrite it.
bool inputTakesRunFileName(const std::string& inputPath, const std::string& workDir);

// A run that ends early has no results to show: its clean-up removes the
// temporaries and puts the panel bitmaps back, but opens nothing.
enum class RunCompletion { Complete, Early };

// The end of every run that chose a WorkDir: temporaries, effect pictures,
// the panel bitmaps the run painted into, and (complete runs) the results
// opened with their applications.
void finalCleanUp(const StartOptions& options, const InputState& input, const RunStorage& storage,
                  Platform& platform, RunCompletion end);

}  // namespace zv
