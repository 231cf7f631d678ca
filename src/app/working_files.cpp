#include "app/working_files.h"

#include <fnmatch.h>

#include <filesystem>
#include <vector>

#include "app/panel_bitmap_resets.h"
#include "app/run_conditions.h"
#include "engine/effect_pass.h"
#include "media/finished_video.h"
#include "state/run_file_names.h"
#include "state/work_dir.h"

namespace zv {

namespace {

namespace fs = std::filesystem;

// The broad patterns can match the very files the user chose for this run (a
// still image "img_01.jpg", an overlay "ilogo.bmp", a video "chunk1.avi");
// those are never deleted.
std::vector<std::string> runInputs(const AppState& app) {
  std::vector<std::string> inputs;
  for (const std::string* path : {&app.VideoPath, &app.SecondVideoPath, &app.OverlayImagePath})
    if (!path->empty()) inputs.push_back(*path);
  return inputs;
}

bool isRunInput(const AppState& app, const fs::path& file) {
  std::error_code ec;
  for (const std::string& input : runInputs(app))
    if (fs::equivalent(file, input, ec)) return true;
  return false;
}

bool patternMatchesAnInput(const AppState& app, const char* pattern) {
  for (const std::string& input : runInputs(app))
    if (fnmatch(pattern, fs::path(input).filename().c_str(), 0) == 0) return true;
  return false;
}

// One request for the whole pattern, unless an input could be among its files.
void deleteMatching(const AppState& app, Platform& platform, const char* pattern) {
  if (!patternMatchesAnInput(app, pattern)) {
    platform.deleteMatching(app.WorkDir, pattern);
    return;
  }
  std::vector<fs::path> doomed;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(app.WorkDir, ec))
    if (entry.is_regular_file(ec) && !isRunInput(app, entry.path()) &&
        fnmatch(pattern, entry.path().filename().c_str(), 0) == 0)
      doomed.push_back(entry.path());
  for (const fs::path& file : doomed) platform.deleteFile(file.string());
}

void deleteOne(const AppState& app, Platform& platform, const char* name) {
  const std::string path = workDirFile(app.WorkDir, name);
  if (!isRunInput(app, path)) platform.deleteFile(path);
}

void deleteTemporaries(const AppState& app, Platform& platform) {
  for (const char* pattern : {"i*.bmp", "chunk*.avi", "i*.bmp", "im*.jpg", "tmp*.bmp"})
    deleteMatching(app, platform, pattern);
  deleteOne(app, platform, kSoundTrackFile);
  if (app.ZoomRotationOn && !app.UseAviFileWriter) {
    deleteOne(app, platform, kStabilizedBitmapFile);
    deleteOne(app, platform, kSecondStabilizedBitmapFile);
  }
}

void deleteEffectPictures(const AppState& app, Platform& platform) {
  if (app.MosaicOn) deleteOne(app, platform, kMosaicPictureFile);
  if (app.MagnifyMode != 0) {
    deleteOne(app, platform, kMagnifierPictureFile);
    if (app.FixedTemplateOn) deleteOne(app, platform, kMagnifierInsideFile);
  }
}

// The finished video is opened where the script used to be: the script's
// frame server does not run here. A run that rendered nothing opens nothing.
void openScriptAndVideo(const AppState& app, Platform& platform) {
  const std::string finished = workDirFile(app.WorkDir, kFinishedVideoName);
  std::error_code error;
  const bool rendered = opensScriptAtEnd(app) || runsZoomRotationStabilization(app);
  if (rendered && fs::exists(finished, error)) platform.openWithDefaultApp(finished);
  if (app.ResultVideoOn) platform.openWithDefaultApp(workDirFile(app.WorkDir, kResultVideoFile));
  // The effect video stands where the script would: it is what the run made.
  const std::pair<bool, std::string> effectVideos[] = {
      {app.MosaicOn != 0, mosaicVideoPath(app.WorkDir)},
      {app.EmphasizeOn != 0, emphasizeVideoPath(app.WorkDir)},
      {app.ColorizeOn != 0, colorizeVideoPath(app.WorkDir)},
      {app.MagnifyMode != 0, magnifyVideoPath(app.WorkDir)}};
  for (const auto& [on, path] : effectVideos)
    if (on && fs::exists(path, error)) platform.openWithDefaultApp(path);
}

void cleanUpColorPanel(const AppState& app, Platform& platform) {
  if (app.EmphasizeOn) deleteOne(app, platform, kEmphasizePictureFile);
  if (app.ColorizeOn) deleteOne(app, platform, kColorizePictureFile);
  if (app.RunMode == kWorkshop && !app.StillImageInput)
    deleteOne(app, platform, kColorizePictureFile);
  if (app.RunMode != kSecondColorMode) return;
  if (!app.StillImageInput) deleteOne(app, platform, kColorizePictureFile);
  restoreColorPanelBitmap(app);
}

bool framesMarked(const AppState& app) {
  for (int flag : app.PerFrameFlags[0])
    if (flag) return true;
  return false;
}

bool sameDirectory(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return (a / "").lexically_normal() == (b / "").lexically_normal() || fs::equivalent(a, b, ec);
}

}  // namespace

bool inputTakesRunFileName(const std::string& inputPath, const std::string& workDir) {
  const fs::path input(inputPath);
  if (workDir.empty() || !sameDirectory(input.parent_path(), workDir)) return false;
  for (const char* name : kRunFileNames)
    if (fnmatch(name, input.filename().c_str(), 0) == 0) return true;
  return false;
}

void deleteOldWorkingFiles(const AppState& app, Platform& platform) {
  for (const char* pattern : kOldWorkingFilePatterns) deleteMatching(app, platform, pattern);
}

void finalCleanUp(const AppState& app, Platform& platform, RunCompletion end) {
  // Without a WorkDir every name below would address the root directory.
  if (app.WorkDir.empty()) return;
  const bool complete = end == RunCompletion::Complete;
  deleteTemporaries(app, platform);
  deleteEffectPictures(app, platform);
  if (complete) openScriptAndVideo(app, platform);
  cleanUpColorPanel(app, platform);
  if (complete && app.StillImageInput)
    platform.openWithDefaultApp(workDirFile(app.WorkDir, kStillResultFile));
  if (framesMarked(app)) restoreFramesBitmap(app);
}

}  // namespace zv
