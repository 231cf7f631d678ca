#include <algorithm>
#include <iostream>

#include "panels/color_panel_controls.h"

namespace zv {
namespace {

void wholeFrame(AppState& app) {
  app.interaction.ClickRect = {0, 0, static_cast<int>(app.input.FrameWidth) - 1,
                               static_cast<int>(app.input.FrameHeight) - 1};
  app.interaction.EffectAreaFixed = 1;
}

// Rows whose values a button resets go back to 0 with their knobs at the
// track's left end.
void zeroRows(AppState& app, std::initializer_list<int> rows) {
  for (int r : rows) setRowValue(app.interaction.ColorGroup.rows[r - 1], 0, kStandardRow);
}

// Every value key - tolerance .. key + tolerance within 0..255 that the list
// does not hold yet.
void addBand(std::vector<int>& list, int key, int tolerance) {
  for (int d = -tolerance; d <= tolerance; ++d) {
    const int v = key + d;
    if (v < 0 || v > 255) continue;
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
  }
}

void addToleranceBands(AppState& app) {
  app.panels.KeyListBlueBackup = app.panels.KeyListBlue;
  app.panels.KeyListGreenBackup = app.panels.KeyListGreen;
  app.panels.KeyListRedBackup = app.panels.KeyListRed;
  addBand(app.panels.KeyListBlue, app.panels.KeyBlue, app.panels.KeyToleranceBlue);
  addBand(app.panels.KeyListGreen, app.panels.KeyGreen, app.panels.KeyToleranceGreen);
  addBand(app.panels.KeyListRed, app.panels.KeyRed, app.panels.KeyToleranceRed);
}

void undoToleranceBands(AppState& app) {
  app.panels.KeyListBlue = app.panels.KeyListBlueBackup;
  app.panels.KeyListGreen = app.panels.KeyListGreenBackup;
  app.panels.KeyListRed = app.panels.KeyListRedBackup;
  zeroRows(app, {4, 5, 6});
}

void addColorizeRule(AppState& app) {
  appendEditedColorizeRule(app);
  zeroRows(app, {4, 5});
}

void removeColorizeRule(AppState& app) {
  if (app.panels.ColorizeRules.size() <= 5) return;
  app.panels.ColorizeRules.resize(app.panels.ColorizeRules.size() - 6);
  app.panels.ColorizeRuleCount -= 1;
  zeroRows(app, {4, 5});
}

void emphasisButton(AppState& app, Platform& platform, int id) {
  const bool emphasisOnly = app.options.EmphasizeOn && !app.options.WorkshopColorPanelOn;
  const bool colorSet = app.options.EmphasizeOn || app.options.WorkshopColorPanelOn;
  if (id == 24 && emphasisOnly) {
    wholeFrame(app);
    platform.playSound("am3.wav");
  } else if (id == 25 && emphasisOnly) {
    app.interaction.EffectAreaFixed = 1;
    platform.playSound("am4.wav");
  } else if (id == 26 && colorSet) {
    app.panels.KeyListMode = app.panels.KeyListMode ? 0 : 1;
    platform.playSound("am5.wav");
  } else if (id == 27 && colorSet) {
    addToleranceBands(app);
    platform.playSound("am2.wav");
  } else if (id == 28 && colorSet) {
    undoToleranceBands(app);
    platform.playSound("am1.wav");
  }
}

void colorizeButton(AppState& app, Platform& platform, int id) {
  if (!app.options.ColorizeOn) return;
  if (id == 29) {
    wholeFrame(app);
    platform.playSound("am3.wav");
  } else if (id == 30) {
    app.interaction.EffectAreaFixed = 1;
    platform.playSound("am4.wav");
  } else if (id == 31) {
    addColorizeRule(app);
    platform.playSound("am2.wav");
  } else if (id == 32) {
    removeColorizeRule(app);
    platform.playSound("am1.wav");
  }
}

}  // namespace

void appendEditedColorizeRule(AppState& app) {
  const int own = (app.panels.KeyRed + app.panels.KeyGreen + app.panels.KeyBlue) / 3;
  app.panels.ColorizeRules.insert(
      app.panels.ColorizeRules.end(),
      {app.panels.KeyBlue, app.panels.KeyGreen, app.panels.KeyRed, app.panels.ColorizeGreyLevel,
       app.panels.ColorizeGreyRange, own});
  app.panels.ColorizeRuleCount += 1;
}

void pressColorButton(AppState& app, Platform& platform, int id) {
  if (id >= 24 && id <= 28) emphasisButton(app, platform, id);
  if (id >= 29 && id <= 32) colorizeButton(app, platform, id);
  if (id >= 33 && id <= 40)
    std::cout << "colour panel: button " << id << " of the second colour mode has no action yet"
              << std::endl;
}

}  // namespace zv
