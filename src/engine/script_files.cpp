#include "engine/script_files.h"

#include <cstdio>
#include <fstream>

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
  return e.mosaic || e.magnifyMode != 0 || e.emphasize || e.colorize;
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
  o.zoomMode = plan.tracker.zoomMode;
  o.keyRed = plan.overlay.keyRed;
  o.keyGreen = plan.overlay.keyGreen;
  o.keyBlue = plan.overlay.keyBlue;
  o.keyTolerance = plan.overlay.keyTolerance;
  o.overlayOpacity = plan.overlay.opacityPercent;
  return o;
}

}  // namespace

bool writeScriptFiles(const RunPlan& plan, const RunTrack& track, RunObserver& observer) {
  const std::string& dir = plan.input.workDir;
  const std::string script = workDirFile(dir, "video.avs");
  if (plan.overlay.on) {
    if (plan.tracker.zoomMode != 0) {
      const int last = plan.input.lastFrameIndex;
      replaceFile(workDirFile(dir, "rex.txt"),
                  sizeFileText(track.overlayWidths.data(), track.overlayWidths.size(), last),
                  observer);
      replaceFile(workDirFile(dir, "rey.txt"),
                  sizeFileText(track.overlayHeights.data(), track.overlayHeights.size(), last),
                  observer);
    }
    replaceFile(script, overlayScript(overlayOptions(plan)), observer);
    return true;
  }
  if (anyEffectOn(plan.effects) || plan.mode == kWorkshop || plan.mode == kSecondColorMode)
    return false;
  replaceFile(script, stabilizationScript(stabilizationOptions(plan, track)), observer);
  return true;
}

}  // namespace zv
