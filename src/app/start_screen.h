// The start screen, the program's main menu: one window showing the start
// bitmap, with selection frames and check crosses painted over it. Every click
// is decided by the rectangles of the start layout table.
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "platform/platform.h"
#include "state/input_state.h"
#include "state/start_screen_state.h"
#include "ui/windows.h"

namespace zv {

inline constexpr const char* kStartWindow = "Zelkova Vovudi";

// What the pointer callback of the start window reaches through its userdata.
struct StartScreenContext {
  StartScreenRecords records;
  Platform* platform;
};

// Loads the start bitmap of the current Language, shows it and records
// AppDir in the input. When the bitmap is missing it says so on the console, waits for a
// key and returns false: the start screen cannot work without it.
bool openStartScreen(StartScreenRecords records, InputState& input, Windows& windows,
                     Platform& platform);

// The menu loop; returns when the start area is clicked or any key is pressed.
// Keeps the input's panel picture paths in the chosen language. Releases
// StartImage and destroys the start window.
void runStartScreen(StartScreenRecords records, InputState& input, Windows& windows,
                    Platform& platform);

// Pointer callback of the start window; userdata is a StartScreenContext.
void onStartScreenMouse(int event, int x, int y, int flags, void* userdata);

// One left click at (x, y): the hidden sequence first, then every hit row in
// table order, each row seeing what the earlier rows of the click changed.
void startScreenClick(StartScreenRecords records, Platform& platform, int x, int y);

// The consistency rules, in their order; they repair what clicks left.
void applyStartScreenRules(StartScreenRecords records);

// Selection frames, the zoom-factor square and the check crosses of the
// current options.
void paintStartScreenMarks(const StartOptions& options, const StartScreenState& startScreen,
                           cv::Mat& image);

// "zelk1.bmp" or "dzelk1.bmp".
std::string startBitmapName(int language);

// File name of help document 0..7 for the language.
std::string helpDocumentName(int button, int language);

// When the hidden sequence is complete, prints its numbers once.
void printHiddenNumbersOnce(StartScreenState& startScreen);

}  // namespace zv
