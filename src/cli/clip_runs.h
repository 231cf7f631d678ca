// Carrying out one plan on a list of clips, each into its own folder, with
// progress on standard error and a report file per clip.
#pragma once

#include <opencv2/core.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/exit_codes.h"
#include "plan/run_plan.h"

namespace zv {

struct ClipRunOptions {
  std::string planPath;  // the plan file, for the reports; empty for a plan made here
  std::string outDir;    // empty: results beside each clip
  std::optional<cv::Rect> objectRect;
  std::string reportPath;   // empty: no report
  bool quiet = false;       // no progress and no summary line
  bool verbose = false;     // the video libraries' own log lines too
  std::string videoFormat;  // "avi" or "mp4" instead of the plan's; "" keeps the plan's
  // Files of the user's where the run writes: a new folder instead of a refusal.
  bool freshFolderIfTaken = false;
};

// Runs the plan on every clip in turn; a clip that fails does not stop the
// others, a signal does. Returns the first failure's exit code, or 0.
CliExit runClips(const RunPlan& plan, const std::vector<std::string>& clips,
                 const ClipRunOptions& options);

}  // namespace zv
