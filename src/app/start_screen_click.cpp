/*
 * Turns a left click on the start window into option changes. The hidden click sequence is
 * advanced first, then each layout row the click hits acts through applyStartRow. Clicks only
 * raise RedrawStart, and the menu loop redraws and prints the hidden numbers on its next pass.
 */
#include <iostream>

#include "app/start_screen.h"
#include "app/start_screen_rows.h"
#include "panels/start_layout.h"

namespace zv {

namespace {

// A click on the next point of the hidden sequence moves it on; any other
// click leaves it where it is.
void advanceHiddenSequence(StartScreenState& startScreen, int x, int y) {
  const int step = startScreen.HiddenClickStep;
  if (step < 0 || step >= static_cast<int>(kHiddenPoints.size())) return;
  if (kHiddenPoints[step].x != x || kHiddenPoints[step].y != y) return;
  startScreen.HiddenClickStep = step + 1;
  startScreen.RedrawStart = 1;
}

bool onHiddenColumn(int x) {
  for (const StartPoint& p : kHiddenPoints)
    if (p.x == x) return true;
  return false;
}

// The x range of `row` that holds the point, or -1.
int clickedRange(int row, int x, int y) {
  // The index counts only this row's areas in table order: if the click hits the second area of
  // its row, the result is 1.
  int range = 0;
  for (const StartArea& area : startAreas()) {
    if (area.row != row) continue;
    if (area.hit.contains(x, y)) return range;
    ++range;
  }
  return -1;
}

}  // namespace

std::string helpDocumentName(int button, int language) {
  if (button < 0 || button >= static_cast<int>(kHelpDocuments.size())) return "";
  // Language 1 puts "d" before the name; a button outside the table gives an empty name.
  return std::string(language == 1 ? "d" : "") + kHelpDocuments[button];
}

void startScreenClick(StartScreenRecords records, Platform& platform, int x, int y) {
  advanceHiddenSequence(records.startScreen, x, y);
  // A click whose x matches any hidden point's column skips rows 1 to 4.
  const int firstRow = onHiddenColumn(x) ? 5 : 1;
  for (int row = firstRow; row <= kStartRowCount; ++row) {
    const int range = clickedRange(row, x, y);
    if (range < 0) continue;
    // Rows after an acting row are still checked, so one click can act on several rows.
    if (applyStartRow(row, range, records, platform) == RowOutcome::kActed)
      records.startScreen.RedrawStart = 1;
  }
}

void onStartScreenMouse(int event, int x, int y, int, void* userdata) {
  if (event != kLeftDown || userdata == nullptr) return;
  auto* context = static_cast<StartScreenContext*>(userdata);
  startScreenClick(context->records, *context->platform, x, y);
}

void printHiddenNumbersOnce(StartScreenState& startScreen) {
  // Moving the step to 5 keeps the numbers from being printed again on later loop passes.
  if (startScreen.HiddenClickStep != 4) return;
  for (size_t i = 0; i < kHiddenNumbers.size(); ++i)
    std::cout << (i ? " " : "") << kHiddenNumbers[i];
  std::cout << std::flush;
  startScreen.HiddenClickStep = 5;
}

}  // namespace zv
