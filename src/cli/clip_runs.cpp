#include "cli/clip_runs.h"

#include <filesystem>
#include <iostream>

#include "cli/clip_plan.h"
#include "cli/plan_file.h"
#include "cli/progress_observer.h"
#include "cli/run_report_file.h"
#include "cli/run_summary.h"
#include "cli/stop_signal.h"
#include "engine/run_engine.h"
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
  if (report.end == RunEnd::kStopped && stopSignal() != 0) return kCliStopped;
  if (report.end == RunEnd::kFailed) return kCliOutputUnwritable;
  return kCliDone;
}

// The plan file being carried out is an input: the copy of the plan beside
// the results must not replace it.
bool isPlanFile(const std::string& path, const std::string& planPath) {
  std::error_code error;
  return !planPath.empty() && std::filesystem::equivalent(path, planPath, error);
}

// The folder, the plan as carried out and the set-up pictures.
CliExit prepareFolder(const RunPlan& plan, const std::string& planPath, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(plan.input.workDir, made);
  const std::string planCopy = workDirFile(plan.input.workDir, kPlanFileName);
  if (made || (!isPlanFile(planCopy, planPath) && !writePlanFile(plan, planCopy))) {
    error = plan.input.workDir + ": cannot be written";
    return kCliOutputUnwritable;
  }
  return writeSetUpPictures(plan, error);
}

CliExit runOneClip(const RunPlan& plan, const std::string& clip, int clipCount,
                   const ClipRunOptions& options) {
  const std::string workDir = outputDirFor(clip, options.outDir, clipCount);
  ClipPlan fitted = planForClip(plan, clip, workDir, options.objectRect);
  if (!options.videoFormat.empty())
    fitted.plan.output.videoFormat =
        options.videoFormat == "mp4" ? VideoFormat::kMp4 : VideoFormat::kAvi;
  if (fitted.failure != kCliDone) return fail(fitted.failure, fitted.error);
  std::string error;
  if (const CliExit prepared = prepareFolder(fitted.plan, options.planPath, error);
      prepared != kCliDone)
    return fail(prepared, error);
  ProgressObserver observer(std::cerr, progressStyleFor(2, options.quiet),
                            std::filesystem::path(clip).filename().string());
  ClipReport report{clip, options.planPath, workDir, {}};
  {
    QuietConsole console(options.quiet);
    report.run = carryOutPlan(fitted.plan, observer);
  }
  removeSetUpPictures(fitted.plan);
  if (!options.quiet)
    std::cerr << runSummary(std::filesystem::path(clip).filename().string(), report.run,
                            fitted.plan.tracker.kind != TrackerKind::kNone)
              << '\n';
  if (!options.reportPath.empty()) {
    const std::string path = reportPathFor(options.reportPath, clip, clipCount);
    if (!writeReportFile(report, path))
      return fail(kCliOutputUnwritable, path + ": cannot be written");
  }
  const CliExit code = exitOf(report.run);
  if (code == kCliInputUnreadable) return fail(code, clip + ": cannot be read");
  return code;
}

}  // namespace

CliExit runClips(const RunPlan& plan, const std::vector<std::string>& clips,
                 const ClipRunOptions& options) {
  if (const std::string shared = sharedOutputDirs(clips, options.outDir); !shared.empty())
    return fail(kCliBadArguments, shared);
  CliExit first = kCliDone;
  for (const std::string& clip : clips) {
    CliExit code = kCliDone;
    try {
      code = runOneClip(plan, clip, int(clips.size()), options);
    } catch (const std::exception& e) {
      code = fail(kCliOutputUnwritable, clip + ": " + e.what());
    }
    if (first == kCliDone) first = code;
    if (code == kCliStopped || stopSignal() != 0) return kCliStopped;
  }
  return first;
}

}  // namespace zv
