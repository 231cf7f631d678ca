/*
 * Prepares the video's folder before a run writes anything, and cleans it up when the run ends.
 * prepareWorkDir removes what an earlier run left, collects every name the plan and its set-up
 * write, asks the user about any of their own files among them, and claims those names.
 * finalCleanUp removes temporaries and effect pictures, hands results to their applications only
 * after a complete run, restores panel bitmaps the run painted into, and seals the run files last.
 * Every removal passes the chosen input files along, so none of them is removed whatever its name.
 */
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
#include "state/run_file_names.h"
#include "state/work_dir.h"

namespace zv {

namespace {

namespace fs = std::filesystem;

// The files the user chose for this run are never removed, whatever their
// names.
std::vector<std::string> chosenInputs(const InputState& input) {
  // The second video and the overlay image are kept as well as the main video.
  return {input.VideoPath, input.SecondVideoPath, input.OverlayImagePath};
}

// Removes `name` when a run of the program wrote it and it is as the run
// left it; a file of the user's of that name stays.
void deleteOne(const InputState& input, const char* name) {
  removeRunFiles(input.WorkDir, {name}, chosenInputs(input));
}

void deleteTemporaries(const StartOptions& options, const InputState& input) {
  removeRunFiles(input.WorkDir, kTemporaryPatterns, chosenInputs(input));
  // The two stabilized bitmaps are removed only with zoom-rotation on and the AVI file writer off.
  if (options.ZoomRotationOn && !options.UseAviFileWriter) {
    deleteOne(input, kStabilizedBitmapFile);
    deleteOne(input, kSecondStabilizedBitmapFile);
  }
}

void deleteEffectPictures(const StartOptions& options, const InputState& input) {
  if (options.MosaicOn) deleteOne(input, kMosaicPictureFile);
  if (options.MagnifyMode != kMagnifyOff) {
    deleteOne(input, kMagnifierPictureFile);
    if (options.FixedTemplateOn) deleteOne(input, kMagnifierInsideFile);
  }
}

// The finished video is opened where the script used to be: the script's
// frame server does not run here. A run that rendered nothing opens nothing.
void openScriptAndVideo(const StartOptions& options, const InputState& input, Platform& platform) {
  const std::string finished = workDirFile(input.WorkDir, kFinishedVideoName);
  std::error_code error;
  // The finished video is handed over only when the run rendered through the script or ran
  // zoom-rotation stabilization, and only if the file exists. The error_code form of exists makes
  // a path that cannot be checked count as absent instead of throwing.
  const bool rendered = opensScriptAtEnd(options) || runsZoomRotationStabilization(options);
  if (rendered && fs::exists(finished, error)) platform.openWithDefaultApp(finished);
  if (options.ResultVideoOn)
    platform.openWithDefaultApp(workDirFile(input.WorkDir, kResultVideoFile));
  // The effect video stands where the script would: it is what the run made.
  const std::pair<bool, std::string> effectVideos[] = {
      {options.MosaicOn != 0, mosaicVideoPath(input.WorkDir)},
      {options.EmphasizeOn != 0, emphasizeVideoPath(input.WorkDir)},
      {options.ColorizeOn != 0, colorizeVideoPath(input.WorkDir)},
      {options.MagnifyMode != kMagnifyOff, magnifyVideoPath(input.WorkDir)}};
  // Several effects may be on at once; each of their videos that exists is opened in turn.
  for (const auto& [on, path] : effectVideos)
    if (on && fs::exists(path, error)) platform.openWithDefaultApp(path);
}

void cleanUpColorPanel(const StartOptions& options, const InputState& input) {
  if (options.EmphasizeOn) deleteOne(input, kEmphasizePictureFile);
  if (options.ColorizeOn) deleteOne(input, kColorizePictureFile);
  if (options.RunMode == kWorkshop && !options.StillImageInput)
    deleteOne(input, kColorizePictureFile);
  // Only the second color mode puts the color panel bitmap back; in it the colorize picture is
  // removed unless the input is a still image.
  if (options.RunMode != kSecondColorMode) return;
  if (!options.StillImageInput) deleteOne(input, kColorizePictureFile);
  restoreColorPanelBitmap(input);
}

const Message kFilesInTheWay{
    {"files of yours",
     "These files in the folder of the video have names that the run writes, and were not "
     "written by an earlier run of Zelkova:\n\n"},
    {"Ihre Dateien",
     "Diese Dateien im Verzeichnis des Videos tragen Namen, die der Lauf schreibt, und stammen "
     "nicht von einem früheren Lauf von Zelkova:\n\n"}};
// Rows are chosen by language (0 English, 1 German) and columns by answer: 0 cancels the run, 1
// writes over the files, which is what agreesToWriteOver checks for.
const char* const kWriteOverChoices[2][2] = {
    {"Cancel the run: keep my files", "Write over these files"},
    {"Lauf abbrechen: meine Dateien behalten", "Diese Dateien überschreiben"}};
const Message kManifestUnwritable{
    {"cannot write", "The run ends: the list of its files cannot be written in "},
    {"Schreiben nicht möglich",
     "Der Lauf endet: die Liste seiner Dateien kann nicht geschrieben werden in "}};

// Lists the user's files the run would write over and asks; true only when
// the user chooses to write over them.
bool agreesToWriteOver(const StartOptions& options, Platform& platform,
                       const std::vector<std::string>& taken) {
  // Language 1 selects German; any other value gives English.
  const bool german = options.Language == 1;
  const MessageText& text = german ? kFilesInTheWay.german : kFilesInTheWay.english;
  std::string list;
  // Names are joined with commas, for example "a.bmp, b.avi". The list also goes to standard
  // output before the dialog opens.
  for (const std::string& name : taken) list += (list.empty() ? "" : ", ") + name;
  std::cout << text.title << ": " << list << std::endl;
  const int chosen = platform.chooseItem(
      text.title, text.text + list, {kWriteOverChoices[german][0], kWriteOverChoices[german][1]});
  // Any answer other than the second choice keeps the user's files and cancels the run.
  return chosen == 1;
}

bool framesMarked(const RunStorage& storage) {
  // Only the first row of flags is looked at; any nonzero flag means the frames bitmap must be
  // restored.
  for (int flag : storage.PerFrameFlags[0])
    if (flag) return true;
  return false;
}

bool sameDirectory(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Appending an empty part gives both paths a trailing separator, so "/v/clips" and "/v/./clips/"
  // compare equal. Otherwise equivalent decides, following links; a path that does not exist gives
  // false through the error code instead of throwing.
  return (a / "").lexically_normal() == (b / "").lexically_normal() || fs::equivalent(a, b, ec);
}

}  // namespace

bool inputTakesRunFileName(const std::string& inputPath, const std::string& workDir) {
  const fs::path input(inputPath);
  if (workDir.empty() || !sameDirectory(input.parent_path(), workDir)) return false;
  // The run file names are shell patterns, matched against the input's file name with fnmatch and
  // no flags.
  for (const char* name : kRunFileNames)
    if (fnmatch(name, input.filename().c_str(), 0) == 0) return true;
  return false;
}

bool prepareWorkDir(const StartOptions& options, const InputState& input, const RunPlan& plan,
                    Platform& platform) {
  // Leftovers are removed first, so that files an earlier run left are not reported below as the
  // user's.
  removeRunFiles(input.WorkDir, kLeftoverPatterns, chosenInputs(input));
  std::vector<std::string> names = namesRunWrites(plan);
  // The set-up's names join the plan's, so they too are checked against the user's files and
  // claimed.
  for (const std::string& name : namesSetUpWrites()) names.push_back(name);
  const std::vector<std::string> taken = filesInTheWay(input.WorkDir, names);
  if (!taken.empty() && !agreesToWriteOver(options, platform, taken)) return false;
  // Names are claimed only after the user agreed or nothing was in the way, so a cancelled run has
  // changed nothing but the removed leftovers.
  if (claimRunFiles(input.WorkDir, names)) return true;
  showMessage(platform, options.Language, kManifestUnwritable, input.WorkDir);
  return false;
}

void finalCleanUp(const StartOptions& options, const InputState& input, const RunStorage& storage,
                  Platform& platform, RunCompletion end) {
  // Without a WorkDir every name below would address the root directory.
  if (input.WorkDir.empty()) return;
  // Removals happen for every ending of the run; results are opened only after a complete one.
  const bool complete = end == RunCompletion::Complete;
  deleteTemporaries(options, input);
  deleteEffectPictures(options, input);
  if (complete) openScriptAndVideo(options, input, platform);
  cleanUpColorPanel(options, input);
  if (complete && options.StillImageInput)
    platform.openWithDefaultApp(workDirFile(input.WorkDir, kStillResultFile));
  if (framesMarked(storage)) restoreFramesBitmap(input);
  // Sealing comes last, after every removal this clean-up makes.
  sealRunFiles(input.WorkDir);
}

}  // namespace zv
