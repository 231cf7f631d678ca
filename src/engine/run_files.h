// The files a run writes into its folder, and the folder's preparation for
// them: both faces claim every name before anything is written, refuse to
// write over a file of the user's unless told to, and remove only what runs
// of this program wrote (see media/run_folder.h).
#pragma once

#include <string>
#include <vector>

#include "plan/run_plan.h"

namespace zv {

// Every name a run of `plan` may write into its folder, numbered series as
// patterns of the table of run file names.
std::vector<std::string> namesRunWrites(const RunPlan& plan);

// The names the interactive set-up and the workshop may write besides those
// of the plan: the grabbed frames, the still result, the second colour mode.
std::vector<std::string> namesSetUpWrites();

// The working files of an earlier run that are removed before a run writes,
// when the folder's manifest lists them: temporaries, and the finished video
// that the run renders anew.
inline const std::vector<std::string> kLeftoverPatterns{
    "tmp*.bmp",     "result_zv.avi", "chunk*.avi",  "colorize.avi", "colorize2.avi",
    "colorize.bmp", "chocol.bmp",    "chocol1.bmp", "i*.bmp",       "im*.jpg"};

// The temporaries removed at the end of every run, when the folder's
// manifest lists them.
inline const std::vector<std::string> kTemporaryPatterns{"i*.bmp", "chunk*.avi", "im*.jpg",
                                                         "tmp*.bmp", "aud.avi"};

// The inputs of `plan` that no clean-up may remove, whatever their names.
std::vector<std::string> runInputs(const RunPlan& plan);

}  // namespace zv
