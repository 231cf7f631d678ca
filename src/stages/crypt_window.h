// The window "cryptography": ten slider rows for the shift values (rows 1 to
// 5 rotate rows, 0..639; rows 6 to 10 rotate columns, 0..511), the switch
// that takes the key image into the presets, and the buttons that save and
// load the presets and choose a key image. The workshop loop shows it while
// the cryptography mode is above 2.
#pragma once

#include "panels/panel_context.h"
#include "ui/windows.h"

namespace zv {

inline constexpr const char* kCryptWindowTitle = "cryptography";

// The callback's userdata: the panel context (whose groups hold the shift
// values and the key image the presets save and load), the cryptography mode of the
// current pass (the key image can be chosen only while encrypting) and the
// panel's rows. The stage owns it while the window is open and fills the rows
// from CryptShift when it opens (syncCryptRows).
struct CryptPanelContext : PanelContext {
  using PanelContext::PanelContext;
  int cryptMode = 0;
  SliderGroup rows = makeSliderGroup(10, false);
};

enum CryptPanelId : int {
  kCryptSaveButton = 11,
  kCryptLoadButton = 12,
  kCryptKeyImageButton = 13,
  kCryptKeyImageBox = 14,
};

// Draws the rows and the switch and commits the rows into CryptShift.
void drawCryptPanel(CryptPanelContext& context, cv::Mat& image);
// Pointer callback; userdata is a CryptPanelContext.
void onCryptMouse(int event, int x, int y, int flags, void* userdata);
// The rows' maxima, values and knobs set from CryptShift.
void syncCryptRows(CryptPanelContext& context);
// Loads the panel's background fresh, draws it, shows it as "cryptography"
// and installs the callback; false when the background cannot be loaded.
bool showCryptWindow(CryptPanelContext& context, Windows& windows);

}  // namespace zv
