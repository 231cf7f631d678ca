// What a Ctrl click has asked for, held in AppState::ColorizeTool until the
// loop that owns it takes it (and puts it back to kNoColorPick).
#pragma once

namespace zv {

enum ColorPickTool : int {
  kNoColorPick = 0,
  // Ctrl + right click in "video": the workshop's colour key takes the colour
  // under the pointer in the picture.
  kPickVideoColor = 1,
  // Ctrl + right click on the colorize panel: the colour set-up takes the
  // colour under the pointer on the panel.
  kPickPanelColor = 2,
  // Ctrl + left click in the second colour mode; no loop takes it, it only
  // keeps a later right click from being taken as the target point.
  kSecondModeCtrlClick = 4,
};

}  // namespace zv
