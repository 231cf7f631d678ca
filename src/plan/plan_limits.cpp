/*
 * Checks a plan file before a run uses it, in three stages that each return the first reason found
 * as a message, or "" when nothing is refused. planTextOutOfBounds looks only at the raw text, its
 * size and how deeply it nests, so it can run before the text is parsed. checkPlanInputs checks
 * the background clip name and, when the overlay is on, resolves the overlay image against the
 * plan's folder, writing the resolved path back into the plan. checkPlanAgainstClip compares
 * positions, sizes and counts with the frame size held in plan.input, so it is only meaningful
 * once that size has been read from the clip.
 */
#include "plan/plan_limits.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <opencv2/imgcodecs.hpp>

namespace zv {

namespace {

namespace fs = std::filesystem;

// The nesting depth of TOML text: brackets and braces outside strings and
// comments, and the dots of a key, line by line.
struct NestingScan {
  // depth is the number of brackets and braces open at this point; deepest is the most seen so
  // far, counting a key's dots on top of depth.
  int depth = 0;
  int deepest = 0;
  // The dots of the key on the current line, reset at each newline.
  int keyDots = 0;
  bool inKey = true;  // before the "=" of a line
  // The quote character of an open string, or 0 outside one; a string ends only at the same
  // character, so an apostrophe inside "..." does not end it.
  char quote = 0;
  bool comment = false;

  // A newline ends a comment and a key but leaves depth alone, so an array or inline table spread
  // over several lines keeps its nesting.
  void endLine() {
    comment = false;
    inKey = true;
    keyDots = 0;
  }
  void take(char c) {
    // The newline is handled before the comment test, so a comment never runs past its line.
    if (c == '\n') return endLine();
    if (comment) return;
    if (quote) {
      if (c == quote) quote = 0;
      return;
    }
    // Brackets, braces, '#', '=' and '.' inside a string or comment are skipped by the two returns
    // above, so they never count.
    if (c == '"' || c == '\'') quote = c;
    if (c == '#') comment = true;
    if (c == '=') inKey = false;
    // Each dot of a key adds one level above the current depth. For the header [tracker.colorBox]:
    // '[' gives depth 1 and deepest 1, the dot gives max(1, 1 + 1) = 2, and ']' returns depth to
    // 0.
    if (c == '.' && inKey) deepest = std::max(deepest, depth + ++keyDots);
    if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    // The depth > 0 test keeps a stray closing bracket from driving depth below 0.
    if ((c == ']' || c == '}') && depth > 0) --depth;
  }
};

// A plain name is non-empty, does not start with a digit and holds only letters, digits and '_':
// clip_2 passes, while 2clip and my clip are refused, as is an empty name.
bool isPlainName(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Both paths are made canonical, which resolves '..' and the links of the part that exists, and
// the file lies inside when every component of the folder is a leading component of the file. For
// the folder /a/b and the file /a/b/../c.png the file becomes /a/c.png, the components differ at
// b, and the answer is false.
bool liesInside(const fs::path& file, const fs::path& folder) {
  std::error_code error;
  const fs::path f = fs::weakly_canonical(file, error);
  const fs::path d = fs::weakly_canonical(folder, error);
  const auto [end, unused] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
  return end == d.end();
}

// A regular file the user can read and an image reader takes.
std::string notAnImageFile(const std::string& path) {
  // stat follows links, so a link to a regular file passes; the checks run from the broadest to
  // the most specific so the message names the first one that fails.
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0) return path + ": no such file";
  if (!S_ISREG(s.st_mode)) return path + ": not a file (a folder, a device or a pipe)";
  if (::access(path.c_str(), R_OK) != 0) return path + ": cannot be read";
  // OpenCV is asked whether any of its image decoders takes the file.
  if (!cv::haveImageReader(path)) return path + ": not an image";
  return "";
}

// An image the user names on the command line replaces the plan's path without the folder check.
// Otherwise the path is joined to the plan's folder; an absolute imagePath replaces the folder in
// that join and is then refused unless it still lies inside the folder.
std::string overlayPath(RunPlan& plan, const std::string& planPath,
                        const std::string& namedOverlay) {
  if (!namedOverlay.empty()) {
    plan.overlay.imagePath = namedOverlay;
    return "";
  }
  const fs::path planFolder = fs::absolute(planPath).parent_path();
  const fs::path resolved = planFolder / plan.overlay.imagePath;
  if (!liesInside(resolved, planFolder))
    return "overlay.imagePath: " + plan.overlay.imagePath +
           " lies outside the plan's folder; put the image beside the plan or name it with "
           "--overlay FILE";
  // The resolved path is written back, so the image check that follows and the run both use the
  // same file.
  plan.overlay.imagePath = resolved.string();
  return "";
}

// A value passes when it lies within -largest..largest.
struct Bound {
  const char* key;
  long long value;
  long long largest;
};

// The bounds are checked in the order given, and the message names the first key out of range.
// With a frame width of 1920, object.clicked.left = -4000 fails because -4000 < -3840.
std::string firstOutOfBounds(std::initializer_list<Bound> bounds) {
  for (const Bound& b : bounds)
    if (b.value < -b.largest || b.value > b.largest)
      return std::string(b.key) + " = " + std::to_string(b.value) +
             " is beyond what the clip allows (" + std::to_string(b.largest) + ")";
  return "";
}

// A drawn object of a cover run lies at least partly in the frame.
std::string coverObjectOutside(const RunPlan& plan) {
  // The frame's float size is truncated to whole pixels; an object whose intersection with the
  // frame is empty is refused. With a 0 x 0 frame every drawn object is refused.
  const cv::Rect frame(0, 0, static_cast<int>(plan.input.frameWidth),
                       static_cast<int>(plan.input.frameHeight));
  const std::vector<cv::Rect>& drawn = plan.cover.drawnObjects;
  for (std::size_t i = 0; i < drawn.size(); ++i)
    if ((drawn[i] & frame).empty())
      return "cover.objects[" + std::to_string(i) + "] lies outside the clip's frame (" +
             std::to_string(frame.width) + " x " + std::to_string(frame.height) + ")";
  return "";
}

// The detector's cascades look at windows of 20 to 24 pixels: a frame
// shrunk below 64 pixels across holds hardly one of them.
std::string coverScanTooNarrow(const CoverPlan& cover) {
  // 0 means the frame's own width and always passes.
  if (cover.scanWidth == 0 || cover.scanWidth >= kNarrowestCoverScan) return "";
  return "cover.scanWidth = " + std::to_string(cover.scanWidth) +
         " is too narrow for the detector: 0 (the frame's own width) or at least " +
         std::to_string(kNarrowestCoverScan);
}

}  // namespace

std::string planTextOutOfBounds(const std::string& text) {
  // The size is checked before the scan, so the scan never walks more than kLargestPlanFile
  // characters.
  if (text.size() > kLargestPlanFile)
    return "the file is larger than a plan can be (" + std::to_string(kLargestPlanFile) + " bytes)";
  NestingScan scan;
  for (char c : text) {
    scan.take(c);
    // The scan stops at the first character that takes the nesting past the limit, without reading
    // the rest.
    if (scan.deepest > kDeepestPlanNesting)
      return "tables or arrays are nested deeper than a plan has them (" +
             std::to_string(kDeepestPlanNesting) + " levels)";
  }
  return "";
}

std::string checkPlanInputs(RunPlan& plan, const std::string& planPath,
                            const std::string& namedOverlay) {
  // The background clip name is checked before the overlay and even when the overlay is off; an
  // empty name is refused.
  if (!isPlainName(plan.output.backgroundClipName))
    return "output.backgroundClipName: \"" + plan.output.backgroundClipName +
           "\" is not a plain name (letters, digits and _)";
  // With the overlay off, imagePath is neither resolved nor checked and stays as the file gave it.
  if (!plan.overlay.on) return "";
  if (const std::string error = overlayPath(plan, planPath, namedOverlay); !error.empty())
    return error;
  if (const std::string error = notAnImageFile(plan.overlay.imagePath); !error.empty())
    return "overlay.imagePath: " + error;
  return "";
}

std::string checkPlanAgainstClip(const RunPlan& plan) {
  // The cover checks run first, so a cover plan names its objects or scan width before any bound
  // below.
  if (plan.mode == kCoverObjects) {
    if (const std::string outside = coverObjectOutside(plan); !outside.empty()) return outside;
    if (const std::string narrow = coverScanTooNarrow(plan.cover); !narrow.empty()) return narrow;
  }
  // A position may lie one frame beyond the frame on each side; a size may be
  // twice the frame's larger edge.
  const long long w = static_cast<long long>(plan.input.frameWidth);
  const long long h = static_cast<long long>(plan.input.frameHeight);
  // Sizes are bounded by twice the larger edge: with a 1920 x 1080 frame, x positions lie within
  // ±3840, y positions within ±2160 and sizes within ±3840.
  const long long edge = 2 * std::max(w, h);
  const ObjectPlan& o = plan.object;
  const TrackerPlan& t = plan.tracker;
  const EffectsPlan& e = plan.effects;
  // Most bounds follow the frame; rotationSteps (360), magnifyTenths (200) and featuresPerFrame
  // (100000) are fixed, colorizeRuleCount is bounded by the rules' size divided by 6, and
  // smoothingFrames by the clip's frame count but never below 1000.
  return firstOutOfBounds({
      {"object.clicked.left", o.clicked.left, 2 * w},
      {"object.clicked.right", o.clicked.right, 2 * w},
      {"object.clicked.top", o.clicked.top, 2 * h},
      {"object.clicked.bottom", o.clicked.bottom, 2 * h},
      {"object.startPoint.x", o.startPoint.x, 2 * w},
      {"object.startPoint.y", o.startPoint.y, 2 * h},
      {"object.targetPoint.x", o.targetPoint.x, 2 * w},
      {"object.targetPoint.y", o.targetPoint.y, 2 * h},
      {"object.targetOffsetBase.x", o.targetOffsetBase.x, 2 * w},
      {"object.targetOffsetBase.y", o.targetOffsetBase.y, 2 * h},
      {"object.searchWindow.width", o.searchWindow.width, edge},
      {"object.searchWindow.height", o.searchWindow.height, edge},
      {"tracker.searchArea.width", t.searchArea.width, edge},
      {"tracker.searchArea.height", t.searchArea.height, edge},
      {"tracker.searchArea.x", t.searchArea.x, 2 * w},
      {"tracker.searchArea.y", t.searchArea.y, 2 * h},
      {"tracker.templateMaxWidth", t.templateMaxWidth, edge},
      {"tracker.circleRadius", t.circleRadius, edge},
      {"tracker.circleCentre.x", t.circleCentre.x, 2 * w},
      {"tracker.circleCentre.y", t.circleCentre.y, 2 * h},
      {"tracker.sampleSpacing", t.sampleSpacing, edge},
      {"tracker.searchSpacing", t.searchSpacing, edge},
      {"tracker.rotationSteps", t.rotationSteps, 360},
      {"effects.mosaicCell", e.mosaicCell, edge},
      {"effects.magnifyTenths", e.magnifyTenths, 200},
      {"effects.pointBox.width", e.pointBox.width, edge},
      {"effects.pointBox.height", e.pointBox.height, edge},
      {"effects.fixedAreaCentre.x", e.fixedAreaCentre.x, 2 * w},
      {"effects.fixedAreaCentre.y", e.fixedAreaCentre.y, 2 * h},
      {"effects.colorizeRuleCount", e.colorizeRuleCount,
       static_cast<long long>(e.colorizeRules.size() / 6)},
      {"overlay.imageSize.width", static_cast<long long>(plan.overlay.imageSize.width), edge},
      {"overlay.imageSize.height", static_cast<long long>(plan.overlay.imageSize.height), edge},
      {"reference.horizontalMargin", plan.reference.horizontalMargin, edge},
      {"reference.verticalMargin", plan.reference.verticalMargin, edge},
      {"reference.driftLimit", plan.reference.driftLimit, edge},
      {"reference.sampleSpacing", plan.reference.sampleSpacing, edge},
      {"reference.searchSpacing", plan.reference.searchSpacing, edge},
      {"zoomRotationSettings.featuresPerFrame", plan.zoomRotationSettings.featuresPerFrame, 100000},
      {"zoomRotationSettings.smoothingFrames", plan.zoomRotationSettings.smoothingFrames,
       std::max(1000, plan.input.frameCount)},
      {"zoomRotationSettings.leastFeatureDistance", plan.zoomRotationSettings.leastFeatureDistance,
       edge},
  });
}

}  // namespace zv
