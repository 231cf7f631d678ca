/*
 * Carries out one plan on each clip of a list. runClips first refuses a list whose clips would
 * share a results folder, then runs the clips one by one. For each clip, runOneClip fits the plan
 * to the clip, applies the format override, checks the plan and prepares the output folder. It
 * then writes the plan copy and set-up pictures, runs the engine with a progress observer, removes
 * the set-up pictures, seals the files, prints a summary and writes the report. The run's report
 * becomes an exit code. The global stop signal is read both per clip and between clips.
 */
#include "cli/clip_runs.h"

#include <filesystem>
#include <iostream>

#include "cli/clip_plan.h"
#include "cli/output_folder.h"
#include "cli/progress_observer.h"
#include "cli/run_report_file.h"
#include "cli/run_summary.h"
#include "cli/stop_signal.h"
#include "engine/run_engine.h"
#include "plan/plan_file.h"
#include "plan/plan_limits.h"
#include "state/work_dir.h"

namespace zv {

namespace {

CliExit fail(CliExit code, const std::string& error) {
  std::cerr << "zelkova: " << error << '\n';
  return code;
}

// With --quiet the engine's own console lines go too: standard output is
// silent for the run and comes back after it.
class QuietConsole {
 public:
  // A null buffer puts std::cout in a bad state, so everything written to it is dropped; setting
  // the old buffer back clears that state. The class cannot be copied, so the buffer is restored
  // exactly once.
  explicit QuietConsole(bool quiet) {
    if (quiet) previous_ = std::cout.rdbuf(nullptr);
  }
  ~QuietConsole() {
    if (previous_) std::cout.rdbuf(previous_);
  }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;

 private:
  std::streambuf* previous_ = nullptr;
};

CliExit exitOf(const RunReport& report) {
  if (!report.inputReadable) return kCliInputUnreadable;
  // A stopped run counts as stopped only when a stop signal arrived; otherwise it falls through to
  // done.
  if (report.end == RunEnd::kStopped && stopSignal() != 0) return kCliStopped;
  if (report.end == RunEnd::kFailed) return kCliOutputUnwritable;
  return kCliDone;
}

// The plan as carried out and the set-up pictures, in a folder already
// claimed. The plan file being carried out is an input: its copy beside the
// results does not replace it.
CliExit prepareFolder(const RunPlan& plan, const std::string& planPath, std::string& error) {
  const std::string planCopy = workDirFile(plan.input.workDir, kPlanFileName);
  std::error_code same;
  // The error_code form of equivalent gives false while the copy does not exist yet, so the plan
  // is then written.
  const bool isPlan = !planPath.empty() && std::filesystem::equivalent(planCopy, planPath, same);
  if (!isPlan && !writePlanFile(plan, planCopy)) {
    error = plan.input.workDir + ": cannot be written";
    return kCliOutputUnwritable;
  }
  return writeSetUpPictures(plan, error);
}

CliExit runOneClip(const RunPlan& plan, const std::string& clip, int clipCount,
                   const ClipRunOptions& options) {
  // This folder is the one planForClip sees; prepareOutputFolder may choose another, a fresh one
  // with --fresh-out, which replaces it before anything is written.
  const std::string workDir = outputDirFor(clip, options.outDir, clipCount);
  ClipPlan fitted = planForClip(plan, clip, workDir, options.objectRect);
  // Any value other than "mp4" gives AVI; the command line allows only avi and mp4.
  if (!options.videoFormat.empty())
    fitted.plan.output.videoFormat =
        options.videoFormat == "mp4" ? VideoFormat::kMp4 : VideoFormat::kAvi;
  if (fitted.failure != kCliDone) return fail(fitted.failure, fitted.error);
  if (const std::string error = checkPlanAgainstClip(fitted.plan); !error.empty())
    return fail(kCliBadArguments, clip + ": the plan is refused: " + error);
  const OutputFolder folder =
      prepareOutputFolder(fitted.plan, {options.planPath, options.freshFolderIfTaken});
  if (folder.outcome != kCliDone) return fail(folder.outcome, folder.error);
  fitted.plan.input.workDir = folder.workDir;
  std::string error;
  if (const CliExit prepared = prepareFolder(fitted.plan, options.planPath, error);
      prepared != kCliDone)
    return fail(prepared, error);
  ProgressObserver observer(std::cerr, progressStyleFor(2, options.quiet),
                            std::filesystem::path(clip).filename().string());
  ClipReport report{clip, options.planPath, folder.workDir, {}};
  {
    QuietConsole console(options.quiet);
    report.run = carryOutPlan(fitted.plan, observer);
  }
  removeSetUpPictures(fitted.plan);
  // The set-up pictures are removed before sealing, matching the interactive clean-up, where
  // sealing is last.
  sealRunFiles(folder.workDir);
  if (!options.quiet)
    std::cerr << runSummary(std::filesystem::path(clip).filename().string(), report.run,
                            fitted.plan.tracker.kind != TrackerKind::kNone)
              << '\n';
  if (!options.reportPath.empty()) {
    const std::string path = reportPathFor(options.reportPath, clip, clipCount);
    // A report that cannot be written replaces the run's own exit code.
    if (!writeReportFile(report, path))
      return fail(kCliOutputUnwritable, path + ": cannot be written");
  }
  const CliExit code = exitOf(report.run);
  // Only unreadable input gets a message here; the other codes are returned without one.
  if (code == kCliInputUnreadable) return fail(code, clip + ": cannot be read");
  return code;
}

}  // namespace

CliExit runClips(const RunPlan& plan, const std::vector<std::string>& clips,
                 const ClipRunOptions& options) {
  // Folders are compared before any clip runs, so a clash refuses the whole list with nothing
  // written.
  if (const std::string shared = sharedOutputDirs(clips, options.outDir); !shared.empty())
    return fail(kCliBadArguments, shared);
  CliExit first = kCliDone;
  for (const std::string& clip : clips) {
    CliExit code = kCliDone;
    try {
      code = runOneClip(plan, clip, int(clips.size()), options);
    } catch (const std::exception& e) {
      // An exception from one clip becomes that clip's failure, and the loop goes on with the next
      // clip.
      code = fail(kCliOutputUnwritable, clip + ": " + e.what());
    }
    // The first clip not ending as done sets the result: for clips that end done, unreadable, then
    // unwritable, the list returns unreadable.
    if (first == kCliDone) first = code;
    // A stop ends the list at once and wins over any failure recorded before it.
    if (code == kCliStopped || stopSignal() != 0) return kCliStopped;
  }
  return first;
}

}  // namespace zv
