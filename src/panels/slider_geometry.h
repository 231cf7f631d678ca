// Where a slider row lies on its panel and how a pointer column becomes a
// value and a value becomes a knob column. Every panel row uses one of the
// two geometries: the standard row, or the shifted first row of the template
// panel and the frames window.
#pragma once

#include "state/panel_state.h"

namespace zv {

// Column ranges are inclusive at both ends.
struct RowGeometry {
  int trackLeft;
  int trackLength;  // the track covers trackLeft .. trackLeft + trackLength
  int minusLeft, minusRight;
  int plusLeft, plusRight;
  int textX;  // value text origin column; its baseline is the row top + 9

  int trackRight() const { return trackLeft + trackLength; }
  bool onTrack(int x) const { return x >= trackLeft && x <= trackRight(); }
  bool onMinus(int x) const { return x >= minusLeft && x <= minusRight; }
  bool onPlus(int x) const { return x >= plusLeft && x <= plusRight; }
};

inline constexpr RowGeometry kStandardRow{kStandardTrackLeft, 512, 590, 610, 612, 632, 638};
inline constexpr RowGeometry kShiftedRow{kShiftedTrackLeft, 512, 568, 588, 590, 610, 616};

inline constexpr int kRowHeight = 11;  // a row covers top .. top + 10
inline constexpr int kRowPitch = 13;
inline constexpr int kValueBaselineOffset = 9;

// Top pixel row of slider row `index` (0-based).
constexpr int rowTop(int index) {
  return 4 + kRowPitch * index;
}

// Value for a pointer column on the track: (x - left) * max / length,
// truncated. A maximum of 0 or less keeps the value at 0.
int sliderValueFromX(const RowGeometry& geometry, int x, int max);
// Knob column of a value: left + value * length / max, truncated; the left
// end of the track when the maximum is 0 or less.
int sliderKnobFromValue(const RowGeometry& geometry, int value, int max);

// The same two formulas in single precision, for the template panel's rows
// whose maximum comes from the frame size: truncate((x - left) * max / 512)
// and truncate(value * 512 / max + left).
int sliderValueFromXSingle(const RowGeometry& geometry, int x, float max);
int sliderKnobFromValueSingle(const RowGeometry& geometry, int value, float max);

// Sets a row's value and moves its knob to the value's column.
void setRowValue(SliderRow& row, int value, const RowGeometry& geometry);
// Minus and plus buttons: one step within 0..max. Return whether the value
// changed; the knob follows.
bool stepRowDown(SliderRow& row, const RowGeometry& geometry);
bool stepRowUp(SliderRow& row, const RowGeometry& geometry);

// Geometry of row `index` (0-based) of a group.
const RowGeometry& rowGeometry(const SliderGroup& group, int index);

}  // namespace zv
