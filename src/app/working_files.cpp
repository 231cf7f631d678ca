#include "app/working_files.h"

#include <fnmatch.h>

#include <filesystem>
#include <iostream>
#include <vector>

#include "app/messages.h"
#include "app/panel_bitmap_resets.h"
#include "app/run_conditions.h"
#include "engine/effect_pass.h"
#include "engine/run_files.h"
#include "media/finished_video.h"
#include "media/run_folder.h"
#include "stages/plan_from_app.h"
#include "state/run_file_names.h"
#include "state/work_dir.h"

namespace zv {

namespace {

namespace fs = std::filesystem;

// The files the user chose for this run are never removed, whatever their
// names.
std::vector<std::string> chosenInputs(const AppState& app) {
  return {app.input.VideoPath, app.input.SecondVideoPath, app.input.OverlayImagePath};
}

// Removes `name` when a run of the program wrote it and it is as the run
// left it; a file of the user's of that name stays.
void deleteOne(const AppState& app, const char* name) {
  removeRunFiles(app.input.WorkDir, {name}, chosenInputs(app));
}

void deleteTemporaries(const AppState& app) {
  removeRunFiles(app.input.WorkDir, kTemporaryPatterns, chosenInputs(app));
  if (app.options.ZoomRotationOn && !app.options.UseAviFileWriter) {
    deleteOne(app, kStabilizedBitmapFile);
    deleteOne(app, kSecondStabilizedBitmapFile);
  }
}

void deleteEffectPictures(const AppState& app) {
  if (app.options.MosaicOn) deleteOne(app, kMosaicPictureFile);
  if (app.options.MagnifyMode != 0) {
    deleteOne(app, kMagnifierPictureFile);
    if (app.options.FixedTemplateOn) deleteOne(app, kMagnifierInsideFile);
  }
}

// The finished video is opened where the script used to be: the script's
// frame server does not run here. A run that rendered nothing opens nothing.
void openScriptAndVideo(const AppState& app, Platform& platform) {
  const std::string finished = workDirFile(app.input.WorkDir, kFinishedVideoName);
  std::error_code error;
  const bool rendered = opensScriptAtEnd(app) || runsZoomRotationStabilization(app);
  if (rendered && fs::exists(finished, error)) platform.openWithDefaultApp(finished);
  if (app.options.ResultVideoOn)
    platform.openWithDefaultApp(workDirFile(app.input.WorkDir, kResultVideoFile));
  // The effect video stands where the script would: it is what the run made.
  const std::pair<bool, std::string> effectVideos[] = {
      {app.options.MosaicOn != 0, mosaicVideoPath(app.input.WorkDir)},
      {app.options.EmphasizeOn != 0, emphasizeVideoPath(app.input.WorkDir)},
      {app.options.ColorizeOn != 0, colorizeVideoPath(app.input.WorkDir)},
      {app.options.MagnifyMode != 0, magnifyVideoPath(app.input.WorkDir)}};
  for (const auto& [on, path] : effectVideos)
    if (on && fs::exists(path, error)) platform.openWithDefaultApp(path);
}

void cleanUpColorPanel(const AppState& app) {
  if (app.options.EmphasizeOn) deleteOne(app, kEmphasizePictureFile);
  if (app.options.ColorizeOn) deleteOne(app, kColorizePictureFile);
  if (app.options.RunMode == kWorkshop && !app.options.StillImageInput)
    deleteOne(app, kColorizePictureFile);
  if (app.options.RunMode != kSecondColorMode) return;
  if (!app.options.StillImageInput) deleteOne(app, kColorizePictureFile);
  restoreColorPanelBitmap(app);
}

const Message kFilesInTheWay{
    {"files of yours",
     "These files in the folder of the video have names that the run writes, and were not "
     "written by an earlier run of Zelkova:\n\n"},
    {"Ihre Dateien",
     "Diese Dateien im Verzeichnis des Videos tragen Namen, die der Lauf schreibt, und stammen "
     "nicht von einem früheren Lauf von Zelkova:\n\n"}};
const char* const kWriteOverChoices[2][2] = {
    {"Cancel the run: keep my files", "Write over these files"},
    {"Lauf abbrechen: meine Dateien behalten", "Diese Dateien überschreiben"}};
const Message kManifestUnwritable{
    {"cannot write", "The run ends: the list of its files cannot be written in "},
    {"Schreiben nicht möglich",
     "Der Lauf endet: die Liste seiner Dateien kann nicht geschrieben werden in "}};

// Lists the user's files the run would write over and asks; true only when
// the user chooses to write over them.
bool agreesToWriteOver(const AppState& app, Platform& platform,
                       const std::vector<std::string>& taken) {
  const bool german = app.options.Language == 1;
  const MessageText& text = german ? kFilesInTheWay.german : kFilesInTheWay.english;
  std::string list;
  for (const std::string& name : taken) list += (list.empty() ? "" : ", ") + name;
  std::cout << text.title << ": " << list << std::endl;
  const int chosen = platform.chooseItem(
      text.title, text.text + list, {kWriteOverChoices[german][0], kWriteOverChoices[german][1]});
  return chosen == 1;
}

bool framesMarked(const AppState& app) {
  for (int flag : app.storage.PerFrameFlags[0])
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

bool prepareWorkDir(const AppState& app, Platform& platform) {
  removeRunFiles(app.input.WorkDir, kLeftoverPatterns, chosenInputs(app));
  std::vector<std::string> names = namesRunWrites(planFromApp(app));
  for (const std::string& name : namesSetUpWrites()) names.push_back(name);
  const std::vector<std::string> taken = filesInTheWay(app.input.WorkDir, names);
  if (!taken.empty() && !agreesToWriteOver(app, platform, taken)) return false;
  if (claimRunFiles(app.input.WorkDir, names)) return true;
  showMessage(platform, app.options.Language, kManifestUnwritable, app.input.WorkDir);
  return false;
}

void finalCleanUp(const AppState& app, Platform& platform, RunCompletion end) {
  // Without a WorkDir every name below would address the root directory.
  if (app.input.WorkDir.empty()) return;
  const bool complete = end == RunCompletion::Complete;
  deleteTemporaries(app);
  deleteEffectPictures(app);
  if (complete) openScriptAndVideo(app, platform);
  cleanUpColorPanel(app);
  if (complete && app.options.StillImageInput)
    platform.openWithDefaultApp(workDirFile(app.input.WorkDir, kStillResultFile));
  if (framesMarked(app)) restoreFramesBitmap(app);
  sealRunFiles(app.input.WorkDir);
}

}  // namespace zv
