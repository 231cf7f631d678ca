/*
 * Turns pointer events of the "video" window into writes on the panel records. applyVideoPointer
 * dispatches by event to onMove, onLeftDown and onRightDown, and handles button releases inline.
 * The rectangle passes through ClickRectState 0, 1 (first corner set) and 2 (complete) on left
 * clicks via clickRectStep, while the workshop and second colour mode step it with right clicks
 * and keep it at 1. Freehand strokes chain through StrokeStart: each move with the left button
 * marks the step from the last point and makes the current point the next start.
 */
#include "panels/video_pointer.h"

#include <utility>

#include "panels/panel_context.h"
#include "panels/stroke_marking.h"
#include "state/color_pick_tool.h"
#include "ui/windows.h"

namespace zv {
namespace {

// The frame size is compared as float, so a frame 640 wide accepts x from 0 to 639.
bool insideFrame(PanelRecords records, int x, int y) {
  return x >= 0 && y >= 0 && static_cast<float>(x) < records.input.FrameWidth &&
         static_cast<float>(y) < records.input.FrameHeight;
}

// The second corner; when it lies left of or above the first, the two swap.
void setSecondCorner(ClickRectangle& r, int x, int y) {
  r.right = x;
  r.bottom = y;
  if (x < r.left) std::swap(r.left, r.right);
  if (y < r.top) std::swap(r.top, r.bottom);
}

void onMove(PanelRecords records, int x, int y, int flags) {
  const bool inside = insideFrame(records, x, y);
  // Outside the frame the pointer position falls back to the stroke start, and no stroke step is
  // marked.
  records.interaction.PointerPos = inside ? cv::Point(x, y) : records.interaction.StrokeStart;
  // Example: with the first corner at left 100, a pointer at x 105 counts as small, so the preview
  // is off and the right edge is not moved.
  if (records.interaction.ClickRectState == 1 && records.options.MagnifyMode == kMagnifyBinocular) {
    const bool small =
        y - records.interaction.ClickRect.top < 11 || x - records.interaction.ClickRect.left < 11;
    records.interaction.MagnifierPreviewOn = small ? 0 : 1;
    if (!small) records.interaction.ClickRect.right = x;
  }
  if (flags & kFlagLeftButton) {
    records.interaction.LeftDragging = 1;
    if (records.options.RunMode == kSecondColorMode && inside) {
      // Marking uses the old StrokeStart before it is replaced; replacing it first would make
      // every step zero-length.
      markStrokeSegment(records.storage.GridA, records.interaction.StrokeStart,
                        records.interaction.PointerPos, records.interaction.StrokePoints);
      records.interaction.StrokeStart = {x, y};
    }
  }
  // ClearLatch lets an Alt-held right drag clear the stroke list once; the right-button release
  // resets it.
  if ((flags & kFlagRightButton) && records.interaction.AltRightHeld == 1 &&
      records.interaction.ClearLatch == 0) {
    records.interaction.StrokePoints.clear();
    records.interaction.ClearLatch = 1;
  }
}

void onLeftDown(PanelRecords records, int x, int y, int flags) {
  // Ctrl is handled before the button check, so a Ctrl event without the left button flag still
  // sets the tool or the move point.
  if (flags & kFlagCtrl) {
    if (records.options.RunMode == kSecondColorMode) {
      records.interaction.ColorizeTool = kSecondModeCtrlClick;
    } else {
      records.interaction.MoveClickSet = 1;
      records.interaction.MoveClickPoint = {x, y};
    }
  }
  if (!(flags & kFlagLeftButton)) return;
  if (records.options.RunMode == kSecondColorMode) {
    records.interaction.StrokeStart = {x, y};
    records.interaction.LeftDragging = 1;
  } else if (records.options.RunMode != kWorkshop) {
    // The workshop builds its rectangle with the right button, so left clicks there do nothing
    // here.
    clickRectStep(records, x, y);
  }
}

// The workshop and the second colour mode build their rectangle with the
// right button; it stays in state 1, the workshop takes it from there.
void rightClickRectStep(PanelRecords records, int x, int y) {
  // From state 0 this sets the first corner, from state 1 the second; from state 2 the corners
  // stay and the state drops back to 1.
  if (records.interaction.ClickRectState == 0) {
    records.interaction.ClickRect.left = x;
    records.interaction.ClickRect.top = y;
  } else if (records.interaction.ClickRectState == 1) {
    setSecondCorner(records.interaction.ClickRect, x, y);
  }
  records.interaction.ClickRectState = 1;
}

void onRightDown(PanelRecords records, int x, int y, int flags) {
  if (flags & kFlagCtrl) {
    records.interaction.ColorizeTool = kPickVideoColor;
    records.interaction.CtrlRightHeld = 1;
  }
  if (flags & kFlagAlt) records.interaction.AltRightHeld = 1;
  // Alt sets AltRightHeld just above, so an Alt press is never a plain right click.
  const bool plainRight = (flags & kFlagRightButton) && records.interaction.AltRightHeld == 0;
  const bool rectangleMode =
      records.options.RunMode == kWorkshop || records.options.RunMode == kSecondColorMode;
  // CtrlRightHeld, set by Ctrl in this same call and cleared at its end, keeps a Ctrl right click
  // from stepping the rectangle.
  if (plainRight && rectangleMode && records.interaction.CtrlRightHeld == 0)
    rightClickRectStep(records, x, y);
  // A target point is only taken while no colour pick tool is active.
  if (plainRight && !rectangleMode && records.interaction.ColorizeTool == kNoColorPick) {
    records.tracking.TargetPoint = {x, y};
    records.tracking.TargetPointSet = 1;
  }
  records.interaction.CtrlRightHeld = 0;
}

}  // namespace

void clickRectStep(PanelRecords records, int x, int y) {
  ClickRectangle& r = records.interaction.ClickRect;
  if (records.interaction.ClickRectState == 1) {
    setSecondCorner(r, x, y);
    // Example: left 10 and a click at 15 give a width difference of 5, so right becomes 14.
    if (records.options.RunMode < kStabilizationReference) {
      if ((r.right - r.left) % 2 != 0) r.right -= 1;
      if ((r.bottom - r.top) % 2 != 0) r.bottom -= 1;
    }
    records.interaction.ClickRectState = 2;
    return;
  }
  // A complete rectangle is dropped by clearing the preview and setting right to -1 before the new
  // first corner is taken.
  if (records.interaction.ClickRectState == 2) {
    records.interaction.MagnifierPreviewOn = 0;
    r.right = -1;
  }
  // A new first corner also ends any fixed effect area of the old rectangle.
  records.interaction.EffectAreaFixed = 0;
  r.left = x;
  r.top = y;
  records.interaction.ClickRectState = 1;
}

void applyVideoPointer(PanelRecords records, int event, int x, int y, int flags) {
  switch (event) {
    case kMouseMove:
      onMove(records, x, y, flags);
      break;
    case kLeftDown:
      onLeftDown(records, x, y, flags);
      break;
    case kRightDown:
      onRightDown(records, x, y, flags);
      break;
    case kLeftUp:
      // LeftReleased takes 2 on release; no code here lowers it again.
      records.interaction.LeftDragging = 0;
      records.interaction.LeftReleased = 2;
      break;
    case kRightUp:
      // Right release ends both the Alt hold and the clear latch, so the next Alt drag can clear
      // again.
      records.interaction.ClearLatch = 0;
      records.interaction.AltRightHeld = 0;
      break;
    default:
      break;
  }
}

void onVideoPointer(int event, int x, int y, int flags, void* userdata) {
  auto* context = static_cast<PanelContext*>(userdata);
  if (context != nullptr) applyVideoPointer(context->records, event, x, y, flags);
}

void onVideoClick(int event, int x, int y, int, void* userdata) {
  auto* context = static_cast<PanelContext*>(userdata);
  // Only left presses with a context count; every other event is ignored.
  if (event != kLeftDown || context == nullptr) return;
  context->records.interaction.PickedPoint = {x, y};
  context->records.interaction.PickedPointSet = 1;
}

}  // namespace zv
