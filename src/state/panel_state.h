// The live state of the settings panels that AppState keeps for the whole run:
// slider rows (value, maximum, knob column) grouped per panel, and the hit maps
// that turn a pointer position into a control id. Plain records; the panel
// code in this folder gives them their meaning.
#pragma once

#include <cstddef>
#include <vector>

namespace zv {

// Knob columns of a row that no value has been set on yet: the left end of
// its track.
inline constexpr int kStandardTrackLeft = 70;
inline constexpr int kShiftedTrackLeft = 48;

// One slider: its value (0..max), its maximum (refreshed by the pointer
// callbacks on every event) and the column its knob is drawn at. The knob is
// kept apart from the value: whoever changes the value recomputes it, the
// drawing only reads it.
struct SliderRow {
  int value = 0;
  int max = 0;
  int knobX = kStandardTrackLeft;
};

// The rows of one panel, in panel order, and how many of them the current
// mode shows. Rows keep their values while the panel is closed and reopened.
struct SliderGroup {
  std::vector<SliderRow> rows;
  int activeRows = 0;
  bool firstRowShifted = false;  // row 1 uses the shifted geometry (frame slider)
};

// n rows with their knobs at the left end of their tracks.
inline SliderGroup makeSliderGroup(int n, bool firstRowShifted) {
  SliderGroup group;
  group.rows.assign(n, SliderRow{});
  group.firstRowShifted = firstRowShifted;
  if (firstRowShifted && n > 0) group.rows[0].knobX = kShiftedTrackLeft;
  return group;
}

// Control id per panel pixel, column-major (index x * height + y); 0 means
// nothing. Positions outside the map find 0, so a drag that leaves the window
// can never read past the map.
struct HitMap {
  int width = 0;
  int height = 0;
  std::vector<int> ids;

  int at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return ids[static_cast<std::size_t>(x) * height + y];
  }
};

}  // namespace zv
