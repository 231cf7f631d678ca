#include "app/start_screen.h"

#include <filesystem>
#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "panels/start_layout.h"

namespace zv {

namespace {

const char* const kMissingLine1 =
    "could not find starting screen. Please check if the file 'zelk1.bmp' resides";
const char* const kMissingLine2 = "in the same folder as the program file!";
const char* const kMissingEnd =
    "The program ends: the start screen cannot work without its picture.";

// A missing file gives an empty image without a decoder warning on the console.
cv::Mat loadStartBitmap(const std::string& name) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(name, ec)) return cv::Mat();
  return cv::imread(name, cv::IMREAD_COLOR);
}

// Without a start window no key could ever arrive, so the notice gets a
// window of its own in which the key can be pressed.
cv::Mat missingBitmapNotice() {
  cv::Mat notice(90, 720, CV_8UC3, cv::Scalar(40, 40, 40));
  const auto font = cv::FONT_HERSHEY_COMPLEX_SMALL;
  const cv::Scalar white(255, 255, 255);
  cv::putText(notice, kMissingLine1, {10, 30}, font, 0.6, white, 1, cv::LINE_AA);
  cv::putText(notice, kMissingLine2, {10, 52}, font, 0.6, white, 1, cv::LINE_AA);
  cv::putText(notice, "Press any key.", {10, 76}, font, 0.6, white, 1, cv::LINE_AA);
  return notice;
}

void waitForMissingBitmapKey(Windows& windows) {
  std::cout << kMissingLine1 << "\n" << kMissingLine2 << std::endl;
  windows.show(kStartWindow, missingBitmapNotice());
  while (windows.waitKey(10) == -1 && !windows.closeRequested()) {
  }
  windows.destroy(kStartWindow);
  // The caller ends the program; the console says why before it closes.
  std::cout << kMissingEnd << std::endl;
}

// Loads the bitmap of the current language into StartImage. When it cannot
// be read the last good picture stands in, so a missing German bitmap leaves
// a working menu instead of an empty image.
bool reloadStartImage(StartScreenRecords records, cv::Mat& lastGood) {
  const std::string name = startBitmapName(records.options.Language);
  cv::Mat loaded = loadStartBitmap(name);
  if (loaded.empty()) {
    std::cout << "could not load the start screen '" << name << "'; the menu keeps its picture"
              << std::endl;
    records.startScreen.StartImage = lastGood.clone();
    return false;
  }
  lastGood = loaded.clone();
  records.startScreen.StartImage = loaded;
  return true;
}

}  // namespace

std::string startBitmapName(int language) {
  return language == 1 ? kStartBitmapGerman : kStartBitmapEnglish;
}

bool openStartScreen(StartScreenRecords records, InputState& input, Windows& windows,
                     Platform& platform) {
  input.AppDir = std::filesystem::current_path().string();
  records.startScreen.StartImage = loadStartBitmap(startBitmapName(records.options.Language));
  if (records.startScreen.StartImage.empty()) {
    waitForMissingBitmapKey(windows);
    return false;
  }
  windows.show(kStartWindow, records.startScreen.StartImage);
  platform.minimizeConsole();
  return true;
}

void runStartScreen(StartScreenRecords records, InputState& input, Windows& windows,
                    Platform& platform) {
  StartScreenContext context{records, &platform};
  cv::Mat lastGood = records.startScreen.StartImage.clone();
  bool loadedByLoop = false;
  for (;;) {
    windows.setMouseCallback(kStartWindow, onStartScreenMouse, &context);
    // The first pass shows its picture too, so the marks of the options in
    // force are visible before the first click.
    const bool show = records.startScreen.RedrawStart || !loadedByLoop;
    if (show) reloadStartImage(records, lastGood);
    loadedByLoop = true;
    rebuildPanelImagePaths(input, records.options.Language);
    applyStartScreenRules(records);
    printHiddenNumbersOnce(records.startScreen);
    if (!records.startScreen.StartImage.empty())
      paintStartScreenMarks(records.options, records.startScreen, records.startScreen.StartImage);
    if (show && !records.startScreen.StartImage.empty()) {
      windows.show(kStartWindow, records.startScreen.StartImage);
      platform.minimizeConsole();
    }
    records.startScreen.RedrawStart = 0;
    if (records.startScreen.StartRequested || windows.closeRequested()) break;
    if (windows.waitKey(10) != -1) {
      records.startScreen.StartRequested = 1;  // any key starts like the start area
      break;
    }
  }
  records.startScreen.StartImage.release();
  windows.destroy(kStartWindow);
}

}  // namespace zv
