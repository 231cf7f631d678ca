// Pointer input of the window "video". Two callbacks, both taking a
// PanelContext as userdata; they only set fields of the panel records, which the
// set-up loops read on their next pass.
//
// onVideoClick, for the workshop's colour picking: a left press stores the
// point in PickedPoint and sets PickedPointSet.
//
// onVideoPointer, everywhere else: the pointer position (PointerPos), the
// rectangle of two left clicks (ClickRect, ClickRectState), the magnifier
// preview flag, the target point of a right click, the Ctrl + left click
// that moves the window, the colour tools, and in the second colour mode the
// freehand strokes marked into GridA and listed in StrokePoints.
#pragma once

#include "state/panel_records.h"

namespace zv {

// The Alt key's flag bit of a pointer event.
inline constexpr int kFlagAlt = 32;

void onVideoClick(int event, int x, int y, int flags, void* userdata);
void onVideoPointer(int event, int x, int y, int flags, void* userdata);

// The same behaviour on a state directly, as the callbacks apply it.
void applyVideoPointer(PanelRecords records, int event, int x, int y, int flags);

// One left click of the two-click rectangle: the first corner, the second
// corner (the rectangle normalised so that left <= right and top <= bottom,
// and below RunMode 4 made an even number of pixels wide and high by moving
// the second corner), or after a complete rectangle the first corner of a
// new one.
void clickRectStep(PanelRecords records, int x, int y);

}  // namespace zv
