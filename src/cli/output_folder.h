// The folder one clip's results go to, made ready before anything is
// written: locked against a second run, cleared of the program's own
// leftovers, checked for files of the user's that the run would write over,
// and claimed in the folder's manifest.
#pragma once

#include <memory>
#include <string>

#include "cli/exit_codes.h"
#include "media/run_folder.h"
#include "plan/run_plan.h"

namespace zv {

struct OutputFolderOptions {
  std::string planPath;  // the plan file carried out: an input, never written over
  // When files of the user's stand where the run writes, write into a new
  // folder inside the output folder instead of refusing.
  bool freshFolderIfTaken = false;
};

struct OutputFolder {
  CliExit outcome = kCliDone;
  std::string error;
  std::string workDir;  // where the results go, with its closing slash
  std::unique_ptr<RunFolderLock> lock;
};

OutputFolder prepareOutputFolder(const RunPlan& plan, const OutputFolderOptions& options);

}  // namespace zv
