// The working files of a run in WorkDir: those an earlier run may have left,
// removed before anything is written, and the temporaries removed at the end,
// when the results are also handed to their applications.
#pragma once

#include <array>

#include "platform/platform.h"
#include "state/app_state.h"
#include "state/run_file_names.h"

namespace zv {

// Removed in this order before the input is opened. The patterns are broad:
// "i*.bmp" takes every bitmap in WorkDir whose name begins with i. The files
// chosen as the run's input are kept, whatever their names.
inline constexpr std::array<const char*, 10> kOldWorkingFilePatterns{
    "tmp*.bmp",     "result_zv.avi", "chunk*.avi",  "colorize.avi", "colorize2.avi",
    "colorize.bmp", "chocol.bmp",    "chocol1.bmp", "i*.bmp",       "im*.jpg"};

void deleteOldWorkingFiles(const AppState& app, Platform& platform);

// A chosen input file lies in workDir under the name of a file the run writes
// there, so the run would overwrite it.
bool inputTakesRunFileName(const std::string& inputPath, const std::string& workDir);

// A run that ends early has no results to show: its clean-up removes the
// temporaries and puts the panel bitmaps back, but opens nothing.
enum class RunCompletion { Complete, Early };

// The end of every run that chose a WorkDir: temporaries, effect pictures,
// the panel bitmaps the run painted into, and (complete runs) the results
// opened with their applications.
void finalCleanUp(const AppState& app, Platform& platform, RunCompletion end);

}  // namespace zv
