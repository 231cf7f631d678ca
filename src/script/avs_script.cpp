/*
 * Gathers the run's state into plain option structs, turns them into script text with the
 * script_text builders and writes the results into the work directory. An overlay run writes the
 * overlay script, plus the two size files when ZoomMode is not 0. A plain stabilization run writes
 * the shifting script. Runs with an effect, the workshop and the second colour mode write nothing.
 * Every file is deleted before it is written.
 */
#include "script/avs_script.h"

#include <fstream>

#include "script/script_text.h"
#include "state/run_file_names.h"

namespace zv {

namespace {

// Every file of the script writer replaces the one of an earlier run; a file
// that cannot be opened is skipped and the others are still written.
void replaceFile(Platform& platform, const std::string& path, const std::string& text) {
  platform.deleteFile(path);
  // After a successful delete, append mode starts from an empty file.
  std::ofstream out(path, std::ios::app);
  if (out) out << text;
}

bool anyEffectOn(const AppState& app) {
  return app.MosaicOn || app.MagnifyMode != 0 || app.EmphasizeOn || app.ColorizeOn;
}

StabilizationScriptOptions stabilizationOptions(const AppState& app) {
  StabilizationScriptOptions o;
  o.videoPath = app.VideoPath;
  o.frameCount = app.FrameCount;
  o.frameWidth = app.FrameWidth;
  o.frameHeight = app.FrameHeight;
  o.frameRate = app.FrameRate;
  o.mpeg2InputOn = app.Mpeg2InputOn;
  o.enlargedCanvasOn = app.EnlargedCanvasOn;
  o.scriptBackground = app.ScriptBackground;
  o.backgroundClipName = app.BackgroundClipName;
  // With zoom and rotation correction, or in the second colour mode, the range stays at zero, so
  // the offsets neither widen the canvas nor move the tiles.
  if (!app.ZoomRotationOn && app.RunMode != kSecondColorMode)
    o.range = offsetRange(app.OffsetListX, app.OffsetListY);
  return o;
}

OverlayScriptOptions overlayOptions(const AppState& app) {
  OverlayScriptOptions o;
  o.videoPath = app.VideoPath;
  o.overlayImagePath = app.OverlayImagePath;
  o.mpeg2InputOn = app.Mpeg2InputOn;
  o.zoomMode = app.ZoomMode;
  o.keyRed = app.KeyRed;
  o.keyGreen = app.KeyGreen;
  o.keyBlue = app.KeyBlue;
  o.keyTolerance = app.KeyTolerance;
  o.overlayOpacity = app.OverlayOpacity;
  return o;
}

}  // namespace

bool writeScript(AppState& app, Platform& platform) {
  const std::string script = app.WorkDir + "/" + kScriptFile;
  if (app.OverlayOn) {
    if (app.ZoomMode != 0) {
      replaceFile(platform, app.WorkDir + "/" + kOverlayWidthFile,
                  sizeFileText(app.OverlayWidthTrack.data(), app.OverlayWidthTrack.size(),
                               app.LastFrameIndex));
      replaceFile(platform, app.WorkDir + "/" + kOverlayHeightFile,
                  sizeFileText(app.OverlayHeightTrack.data(), app.OverlayHeightTrack.size(),
                               app.LastFrameIndex));
    }
    replaceFile(platform, script, overlayScript(overlayOptions(app)));
    return true;
  }
  // False tells the caller that no script was written.
  if (anyEffectOn(app) || app.RunMode == kWorkshop || app.RunMode == kSecondColorMode) return false;
  replaceFile(platform, script, stabilizationScript(stabilizationOptions(app)));
  return true;
}

}  // namespace zv
