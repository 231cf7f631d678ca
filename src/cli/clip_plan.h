// A plan made on one clip, fitted to another: the clip's own frame rate,
// count and size, the results' folder, and optionally another object
// rectangle. The set-up pictures a template run reads (image.bmp, the first
// frame; image1.bmp, the object cut from it) are made from the clip.
#pragma once

#include <opencv2/core.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/exit_codes.h"
#include "plan/run_plan.h"

namespace zv {

// Where the results of `clip` go: beside it, or into `outDir` (a subfolder
// named by the clip's name when there are several clips). Ends with '/'.
std::string outputDirFor(const std::string& clip, const std::string& outDir, int clipCount);

// The first two clips whose results would go to the same folder, or an empty
// text.
std::string sharedOutputDirs(const std::vector<std::string>& clips, const std::string& outDir);

struct ClipPlan {
  CliExit failure = kCliDone;
  std::string error;
  RunPlan plan;
};

// The plan on `clip` with its results in `workDir`.
ClipPlan planForClip(const RunPlan& plan, const std::string& clip, const std::string& workDir,
                     const std::optional<cv::Rect>& objectRect);

// Writes image.bmp and image1.bmp into the plan's folder for the modes that
// read them; false when the first frame cannot be read or a file not written.
CliExit writeSetUpPictures(const RunPlan& plan, std::string& error);

// Removes them after the run, as the interactive run's clean-up does.
void removeSetUpPictures(const RunPlan& plan);

}  // namespace zv
