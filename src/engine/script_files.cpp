#include "engine/script_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "script/script_text.h"
#include "state/work_dir.h"

namespace zv {

namespace {

// Every file of the script writer replaces the one of an earlier run; a file
// that cannot be opened is skipped and the others are still written.
void replaceFile(const std::string& path, const std::string& text, RunObserver& observer) {
  std::remove(path.c_str());
  std::ofstream out(path, std::ios::app);
  if (!out) return;
  out << text;
  observer.fileWritten(path);
}

bool anyEffectOn(const EffectsPlan& e) {
  return e.mosaic || e.magnifyMode != kMagnifyOff || e.emphasize || e.colorize;
}

StabilizationScriptOptions stabilizationOptions(const RunPlan& plan, const RunTrack& track) {
  StabilizationScriptOptions o;
  o.videoPath = plan.input.videoPath;
  o.frameCount = plan.input.frameCount;
  o.frameWidth = plan.input.frameWidth;
  o.frameHeight = plan.input.frameHeight;
  o.frameRate = plan.input.frameRate;
  o.mpeg2InputOn = plan.input.mpeg2Stream;
  o.enlargedCanvasOn = plan.overlay.enlargedCanvas;
  o.scriptBackground = plan.output.background;
  o.backgroundClipName = plan.output.backgroundClipName;
  if (!plan.zoomRotation && plan.mode != kSecondColorMode)
    o.range = offsetRange(track.offsetsX, track.offsetsY);
  return o;
}

OverlayScriptOptions overlayOptions(const RunPlan& plan) {
  OverlayScriptOptions o;
  o.videoPath = plan.input.videoPath;
  o.overlayImagePath = plan.overlay.imagePath;
  o.mpeg2InputOn = plan.input.mpeg2Stream;
  o.overlayFollowsSize = overlayFollowsSize(plan);
  o.keyRed = plan.overlay.keyRed;
  o.keyGreen = plan.overlay.keyGreen;
  o.keyBlue = plan.overlay.keyBlue;
  o.keyTolerance = plan.overlay.keyTolerance;
  o.overlayOpacity = plan.overlay.opacityPercent;
  return o;
}

// A text the script quotes may not end its quotes or its line: with a quote
// mark or a control character in it, the rest of the text would become
// commands of the script.
bool quotable(const std::string& text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return c == '"' || static_cast<unsigned char>(c) < 0x20; });
}

// The background clip's name stands in the script as a name.
bool plainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Why the script cannot hold the plan's texts safely, or "".
std::string unsafeScriptText(const RunPlan& plan) {
  if (!quotable(plan.input.videoPath)) return "the video's path";
  if (plan.overlay.on && !quotable(plan.overlay.imagePath)) return "the overlay image's path";
  if (!plainName(plan.output.backgroundClipName)) return "the background clip's name";
  return "";
}

// The script, unless the plan's texts cannot stand in it safely; it is for a
// frame server, and the finished video does not need it.
void writeScript(const RunPlan& plan, const std::string& text, RunObserver& observer) {
  if (const std::string unsafe = unsafeScriptText(plan); !unsafe.empty()) {
    std::cerr << "video.avs is not written: " << unsafe
              << " holds a quote mark or a control character, which the script cannot hold"
              << std::endl;
    return;
  }
  replaceFile(workDirFile(plan.input.workDir, "video.avs"), text, observer);
}

}  // namespace

bool writeScriptFiles(const RunPlan& plan, const RunTrack& track, RunObserver& observer) {
  const std::string& dir = plan.input.workDir;
  if (plan.overlay.on) {
    if (overlayFollowsSize(plan)) {
      const int last = plan.input.lastFrameIndex;
      replaceFile(workDirFile(dir, "rex.txt"),
                  sizeFileText(track.overlayWidths.data(), track.overlayWidths.size(), last),
                  observer);
      replaceFile(workDirFile(dir, "rey.txt"),
                  sizeFileText(track.overlayHeights.data(), track.overlayHeights.size(), last),
                  observer);
    }
    writeScript(plan, overlayScript(overlayOptions(plan)), observer);
    return true;
  }
  if (anyEffectOn(plan.effects) || plan.mode == kWorkshop || plan.mode == kSecondColorMode)
    return false;
  writeScript(plan, stabilizationScript(stabilizationOptions(plan, track)), observer);
  return true;
}

}  // namespace zv
