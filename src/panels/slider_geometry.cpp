/*
 * Integer and single-precision conversions between a pointer column and a slider value, plus the
 * value changes that move a row's knob. setRowValue is the one place that keeps value and knob
 * together; the step functions go through it.
 */
#include "panels/slider_geometry.h"

#include <algorithm>

namespace zv {

int sliderValueFromX(const RowGeometry& geometry, int x, int max) {
  if (max <= 0) return 0;
  // Example: x = trackLeft + 256, max 100 gives 256 * 100 / 512 = 50. No clamping is done here.
  return (x - geometry.trackLeft) * max / geometry.trackLength;
}

int sliderKnobFromValue(const RowGeometry& geometry, int value, int max) {
  if (max <= 0) return geometry.trackLeft;
  // A value outside 0..max (set by a rule, not by the knob) puts the knob at
  // the nearer end of the track, never beside it.
  return geometry.trackLeft + std::clamp(value, 0, max) * geometry.trackLength / max;
}

int sliderValueFromXSingle(const RowGeometry& geometry, int x, float max) {
  if (max <= 0.0f) return 0;
  // Multiplies by the reciprocal of the length instead of dividing, so results can differ from the
  // integer form by one after truncation.
  const float perPixel = 1.0f / static_cast<float>(geometry.trackLength);
  return static_cast<int>(static_cast<float>(x - geometry.trackLeft) * max * perPixel);
}

int sliderKnobFromValueSingle(const RowGeometry& geometry, int value, float max) {
  if (max <= 0.0f) return geometry.trackLeft;
  const float length = static_cast<float>(geometry.trackLength);
  // Unlike the integer form, the value is not clamped here.
  return static_cast<int>(static_cast<float>(value) * length / max +
                          static_cast<float>(geometry.trackLeft));
}

void setRowValue(SliderRow& row, int value, const RowGeometry& geometry) {
  row.value = value;
  row.knobX = sliderKnobFromValue(geometry, value, row.max);
}

bool stepRowDown(SliderRow& row, const RowGeometry& geometry) {
  // A value of 0 or below is already at the bottom, so nothing changes.
  if (row.value < 1) return false;
  setRowValue(row, row.value - 1, geometry);
  return true;
}

bool stepRowUp(SliderRow& row, const RowGeometry& geometry) {
  // Both steps refuse at the ends of 0..max.
  if (row.value >= row.max) return false;
  setRowValue(row, row.value + 1, geometry);
  return true;
}

const RowGeometry& rowGeometry(const SliderGroup& group, int index) {
  // Only row 0 of a group can use the shifted geometry, and only when the group's firstRowShifted
  // is set.
  return (index == 0 && group.firstRowShifted) ? kShiftedRow : kStandardRow;
}

}  // namespace zv
