#include "app/working_files.h"

#include "app/panel_bitmap_resets.h"
#include "app/run_conditions.h"

namespace zv {

namespace {

void deleteOne(const AppState& app, Platform& platform, const char* name) {
  platform.deleteFile(app.WorkDir + "/" + name);
}

void deleteTemporaries(const AppState& app, Platform& platform) {
  for (const char* pattern : {"i*.bmp", "chunk*.avi", "i*.bmp", "im*.jpg", "tmp*.bmp"})
    platform.deleteMatching(app.WorkDir, pattern);
  deleteOne(app, platform, "aud.avi");
  if (app.ZoomRotationOn && !app.UseAviFileWriter) {
    deleteOne(app, platform, "avialt.bmp");
    deleteOne(app, platform, "avialt2.bmp");
  }
}

void deleteEffectPictures(const AppState& app, Platform& platform) {
  if (app.MosaicOn) deleteOne(app, platform, "mosaik.bmp");
  if (app.MagnifyMode != 0) {
    deleteOne(app, platform, "lupe.bmp");
    if (app.FixedTemplateOn) deleteOne(app, platform, "imagex.bmp");
  }
}

void openScriptAndVideo(const AppState& app, Platform& platform) {
  if (OpensScriptAtEnd(app)) platform.openWithDefaultApp(app.WorkDir + "/video.avs");
  if (app.ResultVideoOn) platform.openWithDefaultApp(app.WorkDir + "/thresh.avi");
}

void cleanUpColourPanel(const AppState& app, Platform& platform) {
  if (app.EmphasizeOn) deleteOne(app, platform, "emphasize.bmp");
  if (app.ColorizeOn) deleteOne(app, platform, "colorize.bmp");
  if (app.RunMode == kWorkshop && !app.StillImageInput) deleteOne(app, platform, "colorize.bmp");
  if (app.RunMode != kSecondColorMode) return;
  if (!app.StillImageInput) deleteOne(app, platform, "colorize.bmp");
  RestoreColourPanelBitmap(app);
}

bool framesMarked(const AppState& app) {
  for (int flag : app.PerFrameFlags[0])
    if (flag) return true;
  return false;
}

}  // namespace

void DeleteOldWorkingFiles(const AppState& app, Platform& platform) {
  for (const char* pattern : kOldWorkingFilePatterns) platform.deleteMatching(app.WorkDir, pattern);
}

void FinalCleanUp(const AppState& app, Platform& platform, RunEnd end) {
  // Without a WorkDir every name below would address the root directory.
  if (app.WorkDir.empty()) return;
  const bool complete = end == RunEnd::Complete;
  deleteTemporaries(app, platform);
  deleteEffectPictures(app, platform);
  if (complete) openScriptAndVideo(app, platform);
  cleanUpColourPanel(app, platform);
  if (complete && app.StillImageInput) platform.openWithDefaultApp(app.WorkDir + "/result.bmp");
  if (framesMarked(app)) RestoreFramesPanelBitmap(app);
}

}  // namespace zv
