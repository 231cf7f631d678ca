// The actions of the start screen's hit rows, used by the click handler.
#pragma once

#include <array>

#include "platform/platform.h"
#include "state/start_screen_state.h"

namespace zv {

enum class RowOutcome {
  kIgnored,       // the row's condition did not hold
  kActed,         // the row acted; the screen is redrawn
  kActedQuietly,  // the row acted without changing what the screen shows
};

inline constexpr int kStartRowCount = 74;

// A hit row of the start screen and what a click on it does; false when the
// row's condition does not hold. `range` is the clicked x range of a row with
// several (help buttons, zoom factors).
struct StartRowAction {
  int row;  // 1..74
  bool (*act)(StartScreenRecords records, Platform& platform, int range);
};

// The actions in the order of the hit table: entry i is row i + 1.
const std::array<StartRowAction, kStartRowCount>& startRowActions();

// Acts for hit row `row` (1..74) when its condition holds; `range` is the
// clicked x range of a row with several (help buttons, zoom factors).
RowOutcome applyStartRow(int row, int range, StartScreenRecords records, Platform& platform);

}  // namespace zv
