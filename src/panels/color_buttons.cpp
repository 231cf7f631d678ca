/*
 * Carries out the colour panel's buttons by their id. pressColorButton sends ids 24 to 28 to the
 * emphasis buttons, which act only while emphasis or the workshop colour panel is on. It sends ids
 * 29 to 32 to the colorize buttons, which act only while colorize is on. For ids 33 to 40 it
 * prints a line; other ids do nothing. The buttons set the effect area, change the key colour
 * lists, or add and remove colorize rules, each with its own sound.
 */
#include <algorithm>
#include <iostream>

#include "panels/color_panel_controls.h"

namespace zv {
namespace {

void wholeFrame(PanelRecords records) {
  // For a 640x480 frame this gives {0, 0, 639, 479}.
  records.interaction.ClickRect = {0, 0, static_cast<int>(records.input.FrameWidth) - 1,
                                   static_cast<int>(records.input.FrameHeight) - 1};
  records.interaction.EffectAreaFixed = 1;
}

// Rows whose values a button resets go back to 0 with their knobs at the
// track's left end.
void zeroRows(PanelRecords records, std::initializer_list<int> rows) {
  for (int r : rows) setRowValue(records.interaction.ColorGroup.rows[r - 1], 0, kStandardRow);
}

// Every value key - tolerance .. key + tolerance within 0..255 that the list
// does not hold yet.
void addBand(std::vector<int>& list, int key, int tolerance) {
  // E.g. key 250 with tolerance 10 adds 240..255 and skips 256..260. A value already listed is not
  // added twice, and a negative tolerance adds nothing.
  for (int d = -tolerance; d <= tolerance; ++d) {
    const int v = key + d;
    if (v < 0 || v > 255) continue;
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
  }
}

void addToleranceBands(PanelRecords records) {
  // The backups are taken on each press, so button 28 restores the lists only as they were before
  // the latest widening.
  records.panels.KeyListBlueBackup = records.panels.KeyListBlue;
  records.panels.KeyListGreenBackup = records.panels.KeyListGreen;
  records.panels.KeyListRedBackup = records.panels.KeyListRed;
  addBand(records.panels.KeyListBlue, records.panels.KeyBlue, records.panels.KeyToleranceBlue);
  addBand(records.panels.KeyListGreen, records.panels.KeyGreen, records.panels.KeyToleranceGreen);
  addBand(records.panels.KeyListRed, records.panels.KeyRed, records.panels.KeyToleranceRed);
}

void undoToleranceBands(PanelRecords records) {
  records.panels.KeyListBlue = records.panels.KeyListBlueBackup;
  records.panels.KeyListGreen = records.panels.KeyListGreenBackup;
  records.panels.KeyListRed = records.panels.KeyListRedBackup;
  zeroRows(records, {4, 5, 6});
}

void addColorizeRule(PanelRecords records) {
  appendEditedColorizeRule(records);
  zeroRows(records, {4, 5});
}

void removeColorizeRule(PanelRecords records) {
  // Rules are stored flat, six values each (see appendEditedColorizeRule), so this drops the last
  // rule's six values and does nothing with fewer than six.
  if (records.panels.ColorizeRules.size() <= 5) return;
  records.panels.ColorizeRules.resize(records.panels.ColorizeRules.size() - 6);
  records.panels.ColorizeRuleCount -= 1;
  zeroRows(records, {4, 5});
}

void emphasisButton(PanelRecords records, Platform& platform, int id) {
  const bool emphasisOnly = records.options.EmphasizeOn && !records.options.WorkshopColorPanelOn;
  const bool colorSet = records.options.EmphasizeOn || records.options.WorkshopColorPanelOn;
  // Buttons 24 and 25 need emphasis on with the workshop panel off; 26 to 28 need either one on.
  if (id == 24 && emphasisOnly) {
    wholeFrame(records);
    platform.playSound("am3.wav");
  } else if (id == 25 && emphasisOnly) {
    records.interaction.EffectAreaFixed = 1;
    platform.playSound("am4.wav");
  } else if (id == 26 && colorSet) {
    // Any non-zero mode goes to 0, and 0 goes to 1.
    records.panels.KeyListMode = records.panels.KeyListMode ? 0 : 1;
    platform.playSound("am5.wav");
  } else if (id == 27 && colorSet) {
    addToleranceBands(records);
    platform.playSound("am2.wav");
  } else if (id == 28 && colorSet) {
    undoToleranceBands(records);
    platform.playSound("am1.wav");
  }
}

void colorizeButton(PanelRecords records, Platform& platform, int id) {
  if (!records.options.ColorizeOn) return;
  if (id == 29) {
    wholeFrame(records);
    platform.playSound("am3.wav");
  } else if (id == 30) {
    records.interaction.EffectAreaFixed = 1;
    platform.playSound("am4.wav");
  } else if (id == 31) {
    addColorizeRule(records);
    platform.playSound("am2.wav");
  } else if (id == 32) {
    removeColorizeRule(records);
    platform.playSound("am1.wav");
  }
}

}  // namespace

void appendEditedColorizeRule(PanelRecords records) {
  // The rule's own grey is the integer mean of the key colour: e.g. 100, 101 and 103 give 101. The
  // six values go in as blue, green, red, grey level, grey range, own.
  const int own = (records.panels.KeyRed + records.panels.KeyGreen + records.panels.KeyBlue) / 3;
  records.panels.ColorizeRules.insert(
      records.panels.ColorizeRules.end(),
      {records.panels.KeyBlue, records.panels.KeyGreen, records.panels.KeyRed,
       records.panels.ColorizeGreyLevel, records.panels.ColorizeGreyRange, own});
  records.panels.ColorizeRuleCount += 1;
}

void pressColorButton(PanelRecords records, Platform& platform, int id) {
  if (id >= 24 && id <= 28) emphasisButton(records, platform, id);
  if (id >= 29 && id <= 32) colorizeButton(records, platform, id);
  if (id >= 33 && id <= 40)
    std::cout << "colour panel: button " << id << " of the second colour mode has no action yet"
              << std::endl;
}

}  // namespace zv
