// The controls of the colour panel besides its six rows: the mini sliders
// and the buttons (whole frame, drawn area, colour-set and rule buttons).
#pragma once

#include "panels/panel_layout.h"
#include "platform/platform.h"
#include "state/panel_records.h"

namespace zv {

// Sets a mini slider's value and moves its pointer to the value's column
// (the scale's left end while its maximum is 0 or less).
void setMiniSliderValue(SliderRow& slider, const MiniSliderLayout& layout, int value);

// Press and drag on the mini sliders (scale, up, down), with their drag
// states 19..27. Returns false when the event concerns none of them.
bool applyMiniSliderPointer(PanelRecords records, int event, int x, int flags);

// A left press on button `id` (24..40), when the current options enable it;
// plays the button's sound.
void pressColorButton(PanelRecords records, Platform& platform, int id);

// Appends the colorize rule being edited (the picked colour, the grey level
// and range) to the rules, as the panel's add button does, leaving the
// panel's rows as they are.
void appendEditedColorizeRule(PanelRecords records);

}  // namespace zv
