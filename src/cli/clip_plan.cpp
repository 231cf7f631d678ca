#include "cli/clip_plan.h"

#include <filesystem>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>
#include <set>

#include "effects/effect_box.h"
#include "engine/set_up_pictures.h"
#include "media/deinterlace.h"
#include "media/run_folder.h"
#include "media/video_properties.h"
#include "state/run_file_names.h"
#include "state/work_dir.h"

namespace zv {

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string dir) {
  if (dir.empty()) dir = ".";
  if (dir.back() != '/') dir += '/';
  return dir;
}

bool readsSetUpPictures(const RunPlan& plan) {
  return plan.tracker.kind == TrackerKind::kTemplate ||
         plan.tracker.kind == TrackerKind::kMatcher || plan.mode == kMultiPointTracking ||
         plan.mode == kStabilizationReference;
}

// The object's rectangle as the set-up would have clicked it, with the effect
// box that follows from it. The search limit area moves with the object: it
// was set around the object of the plan's clip.
void setObjectRect(RunPlan& plan, const cv::Rect& r) {
  if (plan.object.clickedComplete)
    plan.tracker.searchArea +=
        r.tl() - cv::Point(plan.object.clicked.left, plan.object.clicked.top);
  plan.object.clicked = {r.x, r.y, r.x + r.width, r.y + r.height};
  plan.object.clickedComplete = true;
  const EffectBox box =
      effectBoxFor(r.x, r.y, r.x + r.width, r.y + r.height, plan.effects.magnifyMode);
  plan.effects.pointBox = box.size;
  plan.effects.fixedAreaCentre = box.fixedCentre;
}

// A target in the middle of the plan's frame stays in the middle of the clip's.
void fitInput(RunPlan& plan, const VideoProperties& clip) {
  const cv::Point oldCentre(static_cast<int>(plan.input.frameWidth * 0.5),
                            static_cast<int>(plan.input.frameHeight * 0.5));
  if (plan.object.targetPoint == oldCentre && !plan.input.stillImage)
    plan.object.targetPoint = {static_cast<int>(clip.width * 0.5),
                               static_cast<int>(clip.height * 0.5)};
  plan.input.frameRate = clip.frameRate;
  plan.input.frameCount = clip.frameCount;
  plan.input.lastFrameIndex = clip.frameCount - 1;
  plan.input.frameWidth = clip.width;
  plan.input.frameHeight = clip.height;
}

cv::Mat firstFrame(const RunPlan& plan) {
  cv::Mat frame;
  if (plan.input.stillImage) {
    frame = cv::imread(plan.input.videoPath, cv::IMREAD_COLOR);
  } else {
    cv::VideoCapture capture(plan.input.videoPath);
    if (capture.isOpened()) capture.read(frame);
  }
  if (!frame.empty() && plan.input.deinterlace)
    frame = deinterlaceFrame(frame, plan.input.fieldOrder);
  return frame;
}

// The subfolder of a clip's results in the output folder: the clip's name
// without its extension, never "." or ".." (a clip named "...avi"), so that
// it always lies inside the output folder.
std::string subfolderFor(const std::string& clip) {
  std::string name = fs::path(clip).stem().string();
  if (name.empty() || name == "." || name == "..") name = fs::path(clip).filename().string();
  if (name.find_first_not_of('.') == std::string::npos) name = "clip" + name;
  return name;
}

}  // namespace

std::string outputDirFor(const std::string& clip, const std::string& outDir, int clipCount) {
  if (outDir.empty()) return withSlash(fs::path(clip).parent_path().string());
  if (clipCount <= 1) return withSlash(outDir);
  return withSlash((fs::path(outDir) / subfolderFor(clip)).string());
}

std::string sharedOutputDirs(const std::vector<std::string>& clips, const std::string& outDir) {
  std::set<std::string> dirs;
  for (const std::string& clip : clips) {
    std::error_code error;
    const fs::path dir = fs::weakly_canonical(outputDirFor(clip, outDir, int(clips.size())), error);
    if (!dirs.insert(dir.string()).second)
      return "the results of " + clip + " would go to " + dir.string() +
             " with those of an earlier clip; give --out DIR for one folder per clip";
  }
  return "";
}

ClipPlan planForClip(const RunPlan& plan, const std::string& clip, const std::string& workDir,
                     const std::optional<cv::Rect>& objectRect) {
  ClipPlan result;
  result.plan = plan;
  RunPlan& p = result.plan;
  const VideoProperties props =
      plan.input.stillImage ? readStillImageProperties(clip) : readVideoProperties(clip);
  if (!props.usable()) {
    result.failure = kCliInputUnreadable;
    result.error = clip + ": cannot be read as " + (plan.input.stillImage ? "an image" : "a video");
    return result;
  }
  p.input.videoPath = clip;
  p.input.workDir = workDir;
  fitInput(p, props);
  if (objectRect) setObjectRect(p, *objectRect);
  // Nobody sits at the desktop the finished video would be handed to.
  p.output.openResultAtEnd = false;
  return result;
}

CliExit writeSetUpPictures(const RunPlan& plan, std::string& error) {
  if (!readsSetUpPictures(plan)) return kCliDone;
  const cv::Mat frame = firstFrame(plan);
  if (frame.empty()) {
    error = plan.input.videoPath + ": its first frame cannot be read";
    return kCliInputUnreadable;
  }
  const cv::Rect cut =
      plan.object.clickedComplete
          ? objectCut(plan.object.clicked, plan.effects.magnifyMode == 2, frame.size())
          : cv::Rect();
  if (!writeSetUpPictures(plan.input.workDir, frame, cut)) {
    error = plan.input.workDir + ": the set-up pictures cannot be written";
    return kCliOutputUnwritable;
  }
  return kCliDone;
}

void removeSetUpPictures(const RunPlan& plan) {
  if (!readsSetUpPictures(plan) || plan.input.workDir.empty()) return;
  removeRunFiles(plan.input.workDir, {kFirstFrameFile, kTemplateFile});
}

}  // namespace zv
