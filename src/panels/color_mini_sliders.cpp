/*
 * Drives the colour panel's three mini sliders from pointer events. applyMiniSliderPointer tries
 * the sliders in index order. A left press acts once on the scale, up or down control whose id is
 * HitId. A move with the left button held while DragState is 0 starts a drag and stores that
 * slider's own drag state. Later held moves find the slider owning that state and continue while
 * the pointer's column stays over the control. setMiniSliderValue keeps value and knobX consistent
 * through the same scale geometry used to read clicks.
 */
#include <array>

#include "panels/color_panel_controls.h"
#include "ui/windows.h"

namespace zv {
namespace {

// Fills in only the scale's left end and length, so the shared value-from-x and knob-from-value
// conversions work on a mini slider.
RowGeometry scaleGeometry(const MiniSliderLayout& m) {
  return RowGeometry{m.scaleLeft, m.scaleLength, 0, -1, 0, -1, 0};
}

bool onScale(const MiniSliderLayout& m, int x) {
  return x >= m.scaleLeft && x <= m.scaleLeft + m.scaleLength;
}
bool onButtons(const MiniSliderLayout& m, int x) {
  return x >= m.buttonLeft && x <= m.buttonRight;
}

// A click on a scale acts only while the maximum is above 0.
void setFromScale(SliderRow& s, const MiniSliderLayout& m, int x) {
  if (s.max > 0) setMiniSliderValue(s, m, sliderValueFromX(scaleGeometry(m), x, s.max));
}

bool stepUp(SliderRow& s, const MiniSliderLayout& m) {
  // Returns false at the maximum, so a held up arrow starts no drag once the value cannot rise.
  if (s.value >= s.max) return false;
  setMiniSliderValue(s, m, s.value + 1);
  return true;
}

bool stepDown(SliderRow& s, const MiniSliderLayout& m) {
  // Stops at 0; the value never goes below it through this path.
  if (s.value < 1) return false;
  setMiniSliderValue(s, m, s.value - 1);
  return true;
}

bool press(SliderRow& s, const MiniSliderLayout& m, int id, int x) {
  if (id == m.scaleId)
    setFromScale(s, m, x);
  else if (id == m.upId)
    stepUp(s, m);
  else if (id == m.downId)
    stepDown(s, m);
  else
    return false;
  return true;
}

// The scale always starts a drag. An arrow starts one only when its first step changed the value.
bool startDrag(int& dragState, SliderRow& s, const MiniSliderLayout& m, int id, int x) {
  if (id == m.scaleId) {
    setFromScale(s, m, x);
    dragState = m.dragScale;
  } else if (id == m.upId) {
    if (stepUp(s, m)) dragState = m.dragUp;
  } else if (id == m.downId) {
    if (stepDown(s, m)) dragState = m.dragDown;
  } else {
    return false;
  }
  return true;
}

// Only the column is tested, so the pointer may leave the control vertically during a drag. A drag
// state belonging to another slider returns false, which lets the caller's loop reach its owner.
bool continueDrag(int dragState, SliderRow& s, const MiniSliderLayout& m, int x) {
  if (dragState == m.dragScale) {
    if (onScale(m, x)) setFromScale(s, m, x);
  } else if (dragState == m.dragUp) {
    if (onButtons(m, x)) stepUp(s, m);
  } else if (dragState == m.dragDown) {
    if (onButtons(m, x)) stepDown(s, m);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void setMiniSliderValue(SliderRow& slider, const MiniSliderLayout& layout, int value) {
  slider.value = value;
  slider.knobX = sliderKnobFromValue(scaleGeometry(layout), value, slider.max);
}

bool applyMiniSliderPointer(PanelRecords records, int event, int x, int flags) {
  // A kLeftDown is never `held`, so a press only tries press(), and a held move only tries
  // starting or continuing a drag.
  const bool held = event == kMouseMove && (flags & kFlagLeftButton);
  if (event != kLeftDown && !held) return false;
  for (int i = 0; i < 3; ++i) {
    const MiniSliderLayout& m = colorMiniSliders()[i];
    SliderRow& s = records.interaction.ColorMiniSliders[i];
    if (event == kLeftDown && press(s, m, records.interaction.HitId, x)) return true;
    // Drag states 19 to 27 are all nonzero, so a drag already owned by the slider rows (1 to 18
    // for six rows) finds no owner here, and the function returns false.
    if (held && records.interaction.DragState == 0 &&
        startDrag(records.interaction.DragState, s, m, records.interaction.HitId, x))
      return true;
    if (held && records.interaction.DragState != 0 &&
        continueDrag(records.interaction.DragState, s, m, x))
      return true;
  }
  return false;
}

}  // namespace zv
