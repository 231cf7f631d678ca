/*
 * Asks the user, through the platform's message boxes and file dialog, for the input video (and a
 * second one when enabled) and for an overlay image, and records the choices in InputState. Every
 * chosen path is first checked against the file names the run writes into WorkDir, and a clash
 * refuses it. A refused or cancelled video ends the choice with false. An overlay that clashes or
 * cannot be read is asked for again until one is accepted or the dialog returns nothing. Each
 * message has an English and a German title and text.
 */
#include "app/input_choice.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "app/input_paths.h"
#include "app/messages.h"
#include "app/working_files.h"

namespace zv {

namespace {

// Shown before the first dialog, so the user reads which files will be overwritten before picking
// one.
const Message kChooseVideo{
    {"choose video file",
     "Please choose your video file\n\nWarning: Zelkova creates temporary image files (bmp/jpg) "
     "and files with the following names: mosaik.avi, magnify.avi, emphasize.avi, colorize.avi, "
     "thresh.avi, result_zv.avi, video.avs, x.txt, y.txt, rex.txt and rey.txt. If those files "
     "already exist in the directory where your video is located they will be overwritten!"},
    {"Video auswählen",
     "Bitte wählen Sie Ihr Video\n\nWarnung: Zelkova erstellt temporäre Bild Dateien sowie "
     "Dateien mit folgenden Namen: mosaik.avi, magnify.avi, emphasize.avi, colorize.avi, "
     "thresh.avi, result_zv.avi, video.avs, x.txt, y.txt, rex.txt und rey.txt. Wenn diese "
     "Dateien bereits in dem Verzeichnis existieren in welchem sich Ihr Video befindet werden "
     "sie überschrieben!"}};
const Message kChooseSecondVideo{{"choose video file", "Please choose your second video file"},
                                 {"Video auswählen", "Bitte wählen Sie ein zweites Video"}};
const Message kNoVideoChosen{
    {"choose video file", "No video file was chosen. The run ends; no file has been changed."},
    {"Video auswählen",
     "Es wurde keine Videodatei gewählt. Der Lauf endet; keine Datei wurde verändert."}};
const Message kTemplateSize{{"hint", "Template must be at least 21 x 21 pixels!"},
                            {"Hinweis", "Vorlage mindestens 21 x 21 Pixel!"}};
const Message kChooseOverlay{{"choose overlay image", "Now choose an overlay image"},
                             {"Overlay Bild wählen", "Wählen Sie nun ein Overlaybild"}};
const Message kNoOverlayChosen{
    {"choose overlay image", "No overlay image was chosen. The run ends."},
    {"Overlay Bild wählen", "Es wurde kein Overlay Bild gewählt. Der Lauf endet."}};
const Message kOverlayUnreadable{
    {"choose overlay image", "This file is not an image that can be read:\n"},
    {"Overlay Bild wählen", "Diese Datei ist kein lesbares Bild:\n"}};
// Also appended to the overlay clash message, since both cases ask for another image. Index 1 is
// German; any other language value gets English.
const char* const kOverlayUnreadableEnd[2] = {"\n\nPlease choose another overlay image.",
                                              "\n\nBitte wählen Sie ein anderes Overlay Bild."};
const Message kOverlayBlack{
    {"hint",
     "your overlay image is pitch-black (all RGB are zero)! To make it visible set at least one "
     "of the RGB values (overlay settings window) to different from 0."},
    {"Hinweis",
     "Ihr Overlay Bild ist pechschwarz (alle RGB sind Null)! Um es sichtbar zu machen setzen Sie "
     "mind. einen der RGB Werte (Overlay Einstellungen Fenster) ungleich Null."}};

// The run writes files of fixed names into the directory of the video; an
// input under one of those names would be overwritten by them.
const Message kInputTakesRunFileName{
    {"choose video file",
     "The run writes a file of this name into the directory of the video and would overwrite "
     "it:\n"},
    {"Video auswählen",
     "Der Lauf schreibt eine Datei dieses Namens in das Verzeichnis des Videos und würde sie "
     "überschreiben:\n"}};
// Appended after the offending path. As with the other end texts, language 1 picks German and any
// other value English.
const char* const kInputEndsRun[2] = {
    "\n\nPlease copy or rename it and choose it again. The run ends; no file has been changed.",
    "\n\nBitte kopieren oder benennen Sie sie um und wählen Sie sie erneut. Der Lauf endet; "
    "keine Datei wurde verändert."};
const Message kOverlayTakesRunFileName{
    {"choose overlay image",
     "The run writes a file of this name into the directory of the video and would overwrite "
     "it:\n"},
    {"Overlay Bild wählen",
     "Der Lauf schreibt eine Datei dieses Namens in das Verzeichnis des Videos und würde sie "
     "überschreiben:\n"}};

// All three fields come from one dialog path; the directory and the extension are derived by the
// path helpers.
struct ChosenFile {
  std::string path;
  std::string directory;
  std::string extension;
};

// A path without a directory cannot give a WorkDir and counts as no choice.
bool askForVideo(Platform& platform, int language, const Message& prompt, ChosenFile& chosen) {
  showMessage(platform, language, prompt);
  chosen.path = platform.openFileDialog();
  chosen.directory = directoryOf(chosen.path);
  chosen.extension = extensionOf(chosen.path);
  // Both must be non-empty: a cancelled dialog and a bare file name alike show the no-choice
  // message and return false.
  if (!chosen.path.empty() && !chosen.directory.empty()) return true;
  showMessage(platform, language, kNoVideoChosen);
  return false;
}

// An input the run would overwrite ends the run before anything is touched.
bool refuseRunFileName(Platform& platform, int language, const std::string& path,
                       const std::string& workDir) {
  // The clash is checked against workDir, the folder the run will write into.
  if (!inputTakesRunFileName(path, workDir)) return false;
  showMessage(platform, language, kInputTakesRunFileName, path + kInputEndsRun[language == 1]);
  return true;
}

cv::Mat loadColorImage(const std::string& path) {
  try {
    return cv::imread(path, cv::IMREAD_COLOR);
  } catch (const cv::Exception& e) {
    std::cout << "cannot read " << path << ": " << e.what() << std::endl;
    return cv::Mat();
  }
}

bool hasVisiblePixel(const cv::Mat& image) {
  // reshape(1) views the channels as one, so countNonZero, which takes a single channel only, sees
  // every component. One non-zero blue, green or red value anywhere makes the image visible.
  return cv::countNonZero(image.reshape(1)) > 0;
}

}  // namespace

bool chooseVideo(const StartOptions& options, InputState& input, Platform& platform) {
  ChosenFile video;
  if (!askForVideo(platform, options.Language, kChooseVideo, video)) return false;
  if (refuseRunFileName(platform, options.Language, video.path, video.directory)) return false;
  // The first video is stored before the second is asked for, so a refused second choice returns
  // false with the first already in InputState.
  input.VideoPath = video.path;
  input.WorkDir = video.directory;
  input.VideoExt = video.extension;
  if (!options.SecondVideoOn) return true;
  ChosenFile second;
  if (!askForVideo(platform, options.Language, kChooseSecondVideo, second)) return false;
  // The second video is checked against the first video's folder, because WorkDir comes from the
  // first.
  if (refuseRunFileName(platform, options.Language, second.path, video.directory)) return false;
  input.SecondVideoPath = second.path;
  input.SecondWorkDir = second.directory;
  input.SecondVideoExt = second.extension;
  return true;
}

void showTemplateSizeHint(const StartOptions& options, Platform& platform) {
  showMessage(platform, options.Language, kTemplateSize);
}

bool chooseOverlayImage(const StartOptions& options, InputState& input, Platform& platform) {
  showMessage(platform, options.Language, kChooseOverlay);
  // The prompt is shown once; each retry opens the dialog again directly.
  for (;;) {
    const std::string path = platform.openFileDialog();
    if (path.empty()) {
      showMessage(platform, options.Language, kNoOverlayChosen);
      return false;
    }
    // Uses input.WorkDir, so chooseVideo must already have set it.
    if (inputTakesRunFileName(path, input.WorkDir)) {
      showMessage(platform, options.Language, kOverlayTakesRunFileName,
                  path + kOverlayUnreadableEnd[options.Language == 1]);
      continue;
    }
    // imread failures and library exceptions both arrive here as an empty image.
    const cv::Mat image = loadColorImage(path);
    if (image.empty()) {
      showMessage(platform, options.Language, kOverlayUnreadable,
                  path + kOverlayUnreadableEnd[options.Language == 1]);
      continue;
    }
    input.OverlayImagePath = path;
    input.OverlayImageWidth = static_cast<float>(image.cols);
    input.OverlayImageHeight = static_cast<float>(image.rows);
    // An all-black image is still accepted and returns true. It only leaves OverlayVisible
    // unchanged and warns how to make the image visible.
    if (hasVisiblePixel(image))
      input.OverlayVisible = 1;
    else
      showMessage(platform, options.Language, kOverlayBlack);
    return true;
  }
}

}  // namespace zv
