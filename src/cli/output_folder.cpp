/*
 * Makes the folder for one clip's results ready before anything is written. prepareOutputFolder
 * first readies the plan's work folder through readyFolder: it makes the folder, takes the
 * RunFolderLock and removes the program's leftovers while sparing the run's inputs. It then
 * refuses if a run input sits in that folder under a name the run writes, and looks for other
 * files standing under those names. With freshFolderIfTaken it moves into a new numbered folder
 * inside and repeats the checks there; otherwise any taken name is refused. The names are claimed
 * in the manifest only after every check passes, and each refusal goes through refused, which
 * drops the lock.
 */
#include "cli/output_folder.h"

#include <algorithm>
#include <filesystem>

#include "engine/run_files.h"
#include "plan/plan_file.h"
#include "state/work_dir.h"

namespace zv {

namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  // A separator goes only before names after the first, so {"a", "b"} gives "a, b".
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// An input in the folder under a name the run writes would be replaced by
// the run's own output while it is read.
std::string inputInTheWay(const RunPlan& plan, const std::vector<std::string>& names) {
  for (const std::string& input : runInputs(plan)) {
    std::error_code error;
    // Empty inputs and inputs in other folders are skipped. The parent is taken from the absolute
    // path, so a bare "clip.mp4" counts as being in the current directory. If equivalent reports
    // an error, it returns false and the input is passed over.
    if (input.empty() ||
        !fs::equivalent(fs::absolute(input).parent_path(), plan.input.workDir, error))
      continue;
    const std::string file = fs::path(input).filename().string();
    for (const std::string& name : names)
      if (nameMatches(name, file)) return input;
  }
  return "";
}

// The run's names, less the plan file being carried out: it is read, and
// the copy beside the results is then left as it is.
std::vector<std::string> namesToClaim(const RunPlan& plan, const std::string& planPath) {
  std::vector<std::string> names = namesRunWrites(plan);
  std::error_code error;
  const std::string planCopy = workDirFile(plan.input.workDir, kPlanFileName);
  // When the plan being carried out is the work folder's own plan copy, its name is dropped, so
  // that file is neither reported as taken nor claimed.
  if (!planPath.empty() && fs::equivalent(planCopy, planPath, error))
    names.erase(std::remove(names.begin(), names.end(), kPlanFileName), names.end());
  return names;
}

// A folder inside `dir` that does not exist yet: zelkova-1, zelkova-2, ...
std::string freshFolderIn(const std::string& dir) {
  // Counts up without a bound and returns the first number with nothing at its path, for example
  // zelkova-2 when zelkova-1 exists.
  for (int n = 1;; ++n) {
    const std::string candidate = workDirFile(dir, "zelkova-" + std::to_string(n)) + "/";
    std::error_code error;
    // The closing slash is cut so the entry itself is checked, and symlink_status counts a symlink
    // there as taken, even a dangling one.
    if (!fs::exists(fs::symlink_status(candidate.substr(0, candidate.size() - 1), error)))
      return candidate;
  }
}

// Releasing the lock leaves a refused folder free for another run.
OutputFolder refused(OutputFolder folder, CliExit code, std::string error) {
  folder.outcome = code;
  folder.error = std::move(error);
  folder.lock.reset();
  return folder;
}

// Locks, clears and checks `dir`; the claim is left to the caller.
OutputFolder readyFolder(const RunPlan& plan, const std::string& dir) {
  OutputFolder folder;
  folder.workDir = dir;
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) return refused(std::move(folder), kCliOutputUnwritable, dir + ": cannot be made");
  // The lock is taken before leftovers are removed, so a folder another run is writing into is not
  // cleared.
  folder.lock = std::make_unique<RunFolderLock>(dir);
  if (!folder.lock->held())
    return refused(std::move(folder), kCliOutputUnwritable,
                   dir + ": another run is writing into this folder");
  removeRunFiles(dir, kLeftoverPatterns, runInputs(plan));
  return folder;
}

}  // namespace

OutputFolder prepareOutputFolder(const RunPlan& plan, const OutputFolderOptions& options) {
  // The copy lets the work folder move to a fresh one without touching the caller's plan. The
  // folder finally chosen comes back in folder.workDir.
  RunPlan placed = plan;
  OutputFolder folder = readyFolder(placed, plan.input.workDir);
  if (folder.outcome != kCliDone) return folder;
  std::vector<std::string> names = namesToClaim(placed, options.planPath);
  // This check runs only on the first folder: a fresh folder did not exist before, so no input can
  // be in it.
  if (const std::string input = inputInTheWay(placed, names); !input.empty())
    return refused(std::move(folder), kCliOutputUnwritable,
                   input +
                       ": the run would write over its own input, which has the name of a "
                       "file it writes; give --out DIR");
  std::vector<std::string> taken = filesInTheWay(folder.workDir, names);
  if (!taken.empty() && options.freshFolderIfTaken) {
    // For example, out/ with taken names becomes out/zelkova-1/, which is then locked, cleared and
    // checked like the first.
    placed.input.workDir = freshFolderIn(folder.workDir);
    folder = readyFolder(placed, placed.input.workDir);
    if (folder.outcome != kCliDone) return folder;
    names = namesToClaim(placed, options.planPath);
    taken = filesInTheWay(folder.workDir, names);
  }
  if (!taken.empty())
    return refused(std::move(folder), kCliOutputUnwritable,
                   folder.workDir +
                       ": files that are not the program's stand where the run "
                       "writes, and are left as they are: " +
                       joined(taken) +
                       ". Move them, give --out DIR, or --fresh-out for a new folder");
  // Claiming comes last, so a refused run adds nothing to the manifest.
  if (!claimRunFiles(folder.workDir, names))
    return refused(std::move(folder), kCliOutputUnwritable,
                   folder.workDir + ": the folder's manifest cannot be written");
  return folder;
}

}  // namespace zv
