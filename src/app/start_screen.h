// The start screen, the program's main menu: one window showing the start
// bitmap, with selection frames and check crosses painted over it. Every click
// is decided by the rectangles of the start layout table.
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

inline constexpr const char* kStartWindow = "Zelkova Vovudi";

// What the pointer callback of the start window reaches through its userdata.
struct StartScreenContext {
  AppState* app;
  Platform* platform;
};

// Loads the start bitmap of the current Language, shows it and records
// AppDir. When the bitmap is missing it says so on the console, waits for a
// key and returns false: the start screen cannot work without it.
bool openStartScreen(AppState& app, Windows& windows, Platform& platform);

// The menu loop; returns when the start area is clicked or any key is pressed.
// Releases StartImage and destroys the start window.
void runStartScreen(AppState& app, Windows& windows, Platform& platform);

// Pointer callback of the start window; userdata is a StartScreenContext.
void onStartScreenMouse(int event, int x, int y, int flags, void* userdata);

// One left click at (x, y): the hidden sequence first, then every hit row in
// table order, each row seeing what the earlier rows of the click changed.
void startScreenClick(AppState& app, Platform& platform, int x, int y);

// The consistency rules, in their order; they repair what clicks left.
void applyStartScreenRules(AppState& app);

// Selection frames, the zoom-factor square and the check crosses of the
// current options.
void paintStartScreenMarks(const AppState& app, cv::Mat& image);

// "zelk1.bmp" or "dzelk1.bmp".
std::string startBitmapName(int language);

// File name of help document 0..7 for the language.
std::string helpDocumentName(int button, int language);

// When the hidden sequence is complete, prints its numbers once.
void printHiddenNumbersOnce(AppState& app);

}  // namespace zv
