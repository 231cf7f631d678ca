#include "cli/clip_plan.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>
#include <set>

#include "cli/overlay_set_up.h"
#include "effects/effect_box.h"
#include "engine/set_up_pictures.h"
#include "media/deinterlace.h"
#include "media/run_folder.h"
#include "media/video_properties.h"
#include "plan/plan_start.h"
#include "state/run_file_names.h"
#include "state/work_dir.h"
#include "tracking/selection_rules.h"

namespace zv {

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string dir) {
  if (dir.empty()) dir = ".";
  if (dir.back() != '/') dir += '/';
  return dir;
}

// A cover run cuts its templates from the frames it reads.
bool readsSetUpPictures(const RunPlan& plan) {
  if (plan.mode == kCoverObjects) return false;
  return plan.tracker.kind == TrackerKind::kTemplate ||
         plan.tracker.kind == TrackerKind::kMatcher || plan.mode == kMultiPointTracking ||
         plan.mode == kStabilizationReference;
}

// What the template selection makes of a rectangle drawn on a plan that had
// none: the search limit area around it, the template limits in line with
// its width and, in overlay runs, the image's offset from the object.
void applyTemplateSelectionRules(RunPlan& plan, const cv::Rect& r) {
  TrackerPlan& t = plan.tracker;
  const float width = plan.input.frameWidth, height = plan.input.frameHeight;
  if (t.searchLimit) {
    const SearchLimitArea a =
        keepSearchAreaValid(searchAreaAroundTemplate(r, width, height), width, height, r.size());
    t.searchArea = {a.left, a.top, a.width, a.height};
    plan.object.searchWindow = {a.width, a.height};
  }
  const TemplateLimits l = keepTemplateLimitsInLine(
      {t.templateMaxWidth, t.templateMinWidth, t.templateRefreshFrames}, r.width);
  t.templateMaxWidth = l.maxWidth;
  t.templateMinWidth = l.minWidth;
  t.templateRefreshFrames = l.refreshFrames;
  if (plan.overlay.on && plan.mode != kMultiPointTracking) {
    plan.object.targetPoint = overlayOffset(r.tl(), r.br(), plan.object.targetPoint);
    plan.object.targetOffsetBase = plan.object.targetPoint;
  }
}

// The object's rectangle as the set-up would have clicked it, with the effect
// box that follows from it. The search limit area moves with the object: it
// was set around the object of the plan's clip.
void setObjectRect(RunPlan& plan, const cv::Rect& r) {
  if (!plan.object.clickedComplete && setUpByTemplateSelection(plan))
    applyTemplateSelectionRules(plan, r);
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

// The rectangle of a plan that names it and nothing of what a set-up derives
// from it (a short plan): taken as if it came with --rect.
std::optional<cv::Rect> bareRectangle(RunPlan& plan) {
  const ClickRectangle& c = plan.object.clicked;
  if (!plan.object.clickedComplete || plan.effects.pointBox.area() != 0) return std::nullopt;
  plan.object.clickedComplete = false;
  return cv::Rect(cv::Point(c.left, c.top), cv::Point(c.right, c.bottom));
}

// Template runs cut their template from the rectangle, and the reference-area
// stabilization measures inside it: without one they would run blind.
bool needsRectangle(const RunPlan& plan) {
  const bool templateKind =
      plan.tracker.kind == TrackerKind::kTemplate || plan.tracker.kind == TrackerKind::kMatcher;
  const bool referenceArea = plan.mode == kStabilizationReference && !plan.zoomRotation;
  return (templateKind && plan.mode == kTemplateTracking) || referenceArea;
}

// Start values that follow the frame (a target in the middle, the search area
// in the middle, the largest template as wide as the frame) follow the clip's.
void fitInput(RunPlan& plan, const VideoProperties& clip) {
  fitStartValuesToFrame(plan, {static_cast<int>(clip.width), static_cast<int>(clip.height)});
  plan.input.frameRate = clip.frameRate;
  plan.input.frameCount = clip.frameCount;
  plan.input.lastFrameIndex = clip.frameCount - 1;
  plan.input.frameWidth = clip.width;
  plan.input.frameHeight = clip.height;
}

// The frame the object is cut from: the plan's start frame, or the first
// frame that is not blank.
StartPicture startPicture(const RunPlan& plan) {
  StartPicture p;
  if (plan.input.stillImage) {
    p.frame = cv::imread(plan.input.videoPath, cv::IMREAD_COLOR);
    p.index = 0;
  } else {
    p = readStartPicture(plan.input.videoPath, plan.object.startFrame);
  }
  if (!p.frame.empty() && plan.input.deinterlace)
    p.frame = deinterlaceFrame(p.frame, plan.input.fieldOrder);
  return p;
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

// What keeps the clip from being read before any library tries: it is not
// there, it is a folder, or it cannot be opened; "" when none of these.
std::string inputFault(const std::string& clip) {
  std::error_code error;
  const fs::file_status status = fs::status(clip, error);
  if (status.type() == fs::file_type::not_found) return clip + ": no such file";
  if (status.type() == fs::file_type::directory) return clip + ": is a folder, not a clip";
  if (std::FILE* file = std::fopen(clip.c_str(), "rb")) {
    std::fclose(file);
    return "";
  }
  return clip + ": cannot be opened (" + std::strerror(errno) + ")";
}

// What the set-up measures for an overlay run that the plan leaves at its
// start value.
void measureOverlay(RunPlan& plan) {
  OverlayPlan& o = plan.overlay;
  if (o.imageSize.width <= 0 || o.imageSize.height <= 0) {
    const cv::Mat image = cv::imread(o.imagePath, cv::IMREAD_COLOR);
    if (!image.empty()) o.imageSize = cv::Size2f(image.size());
  }
  if (needsReferenceHeight(plan)) measureReferenceHeight(plan, startPicture(plan).frame);
}

// A cover plan's objects: those drawn, --rect among them, and what the
// detector finds. A plan with none of these would cover nothing.
ClipPlan fitCoverPlan(ClipPlan result, const std::optional<cv::Rect>& objectRect) {
  CoverPlan& c = result.plan.cover;
  if (objectRect) c.drawnObjects.push_back(*objectRect);
  if (c.drawnObjects.empty() && !c.detectFaces && !c.detectPlates) {
    result.failure = kCliBadArguments;
    result.error =
        "this cover plan has nothing to cover: give [cover] objects, faces = true or plates = "
        "true, or --rect X,Y,W,H";
  }
  result.plan.output.openResultAtEnd = false;
  return result;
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
    if (dirs.insert(dir.string()).second) continue;
    const std::string advice = outDir.empty()
                                   ? "give --out DIR for one folder per clip"
                                   : "each clip's folder under --out is named by the clip's name: "
                                     "rename one of them or run them one at a time";
    return "the results of " + clip + " would go to " + dir.string() +
           " with those of an earlier clip; " + advice;
  }
  return "";
}

ClipPlan planForClip(const RunPlan& plan, const std::string& clip, const std::string& workDir,
                     const std::optional<cv::Rect>& objectRect) {
  ClipPlan result;
  result.plan = plan;
  RunPlan& p = result.plan;
  if (std::string fault = inputFault(clip); !fault.empty()) {
    result.failure = kCliInputUnreadable;
    result.error = std::move(fault);
    return result;
  }
  const VideoProperties props =
      plan.input.stillImage ? readStillImageProperties(clip) : readVideoProperties(clip);
  if (!props.usable()) {
    result.failure = kCliInputUnreadable;
    result.error =
        clip + ": is no " + (plan.input.stillImage ? "image" : "video") + " this program can read";
    return result;
  }
  p.input.videoPath = clip;
  p.input.workDir = workDir;
  fitInput(p, props);
  if (p.mode == kCoverObjects) return fitCoverPlan(std::move(result), objectRect);
  const std::optional<cv::Rect> rect = objectRect ? objectRect : bareRectangle(p);
  if (rect) setObjectRect(p, *rect);
  if (needsRectangle(p) && !p.object.clickedComplete) {
    result.failure = kCliBadArguments;
    result.error =
        "this plan needs the object's rectangle: give --rect X,Y,W,H, or the plan's "
        "[object] clicked = { left, top, right, bottom }";
    return result;
  }
  if (p.overlay.on) measureOverlay(p);
  // Nobody sits at the desktop the finished video would be handed to.
  p.output.openResultAtEnd = false;
  return result;
}

CliExit writeSetUpPictures(const RunPlan& plan, std::string& error) {
  if (!readsSetUpPictures(plan)) return kCliDone;
  const StartPicture start = startPicture(plan);
  if (start.frame.empty()) {
    error = start.error.empty() ? plan.input.videoPath + ": its first frame cannot be read"
                                : start.error;
    return kCliInputUnreadable;
  }
  const cv::Mat& frame = start.frame;
  const cv::Rect cut = plan.object.clickedComplete
                           ? objectCut(plan.object.clicked,
                                       plan.effects.magnifyMode == kMagnifyBinocular, frame.size())
                           : cv::Rect();
  const bool templated =
      plan.tracker.kind == TrackerKind::kTemplate || plan.tracker.kind == TrackerKind::kMatcher;
  if (templated) {
    error = templateFault(frame, cut, start.index);
    if (!error.empty()) return kCliBadArguments;
  }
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
