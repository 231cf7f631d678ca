/*
 * Implements the shared slider-row drag machine and its SliderGroup adapter. A hit id is decoded
 * into a row and a part: track, minus or plus. A press acts once. The first held move stores state
 * 3r-2, 3r-1 or 3r and acts. Later held moves decode the row and part from that state alone and
 * act while the pointer's column stays on that part. The caller clears the state on release.
 */
#include "panels/drag_machine.h"

#include "ui/windows.h"

namespace zv {
namespace {

enum class RowPart { kNone, kTrack, kMinus, kPlus };

struct RowHit {
  int row = 0;
  RowPart part = RowPart::kNone;
};

// Track of row r has id r, its minus 100r + 1, its plus 100r + 2.
RowHit decodeRowId(int id, int rowCount) {
  // Tracks are tested first, so ids 1 to rowCount are always tracks. With six rows, id 301 is row
  // 3's minus, 302 its plus, and 303 or 701 is nothing.
  if (id >= 1 && id <= rowCount) return {id, RowPart::kTrack};
  const int row = id / 100;
  if (row < 1 || row > rowCount) return {};
  if (id % 100 == 1) return {row, RowPart::kMinus};
  if (id % 100 == 2) return {row, RowPart::kPlus};
  return {};
}

void pressRow(const RowHit& hit, int x, SliderRowActions& rows) {
  if (hit.part == RowPart::kTrack) rows.setFromX(hit.row, x);
  if (hit.part == RowPart::kMinus) rows.stepDown(hit.row);
  if (hit.part == RowPart::kPlus) rows.stepUp(hit.row);
}

void startDrag(int& dragState, const RowHit& hit, int x, SliderRowActions& rows) {
  const int r = hit.row;
  if (hit.part == RowPart::kTrack) {
    rows.setFromX(r, x);
    // For row 2 the states are 4 (knob), 5 (minus) and 6 (plus). Arrows only enter a drag state
    // when their first step changed the value.
    dragState = 3 * r - 2;
  } else if (hit.part == RowPart::kMinus && rows.stepDown(r)) {
    dragState = 3 * r - 1;
  } else if (hit.part == RowPart::kPlus && rows.stepUp(r)) {
    dragState = 3 * r;
  }
}

// The pointer's row is ignored while dragging; only its column must stay on
// the control that the drag began on.
void continueDrag(int dragState, int x, SliderRowActions& rows) {
  // For state 5: r = 7 / 3 = 2 and (5 - 1) % 3 = 1, which is row 2's minus.
  const int r = (dragState + 2) / 3;
  const RowGeometry& g = rows.geometry(r);
  switch ((dragState - 1) % 3) {
    case 0:
      if (g.onTrack(x)) rows.setFromX(r, x);
      break;
    case 1:
      if (g.onMinus(x)) rows.stepDown(r);
      break;
    default:
      if (g.onPlus(x)) rows.stepUp(r);
      break;
  }
}

}  // namespace

bool applyRowPointer(int& dragState, int event, int x, int flags, int hitId,
                     SliderRowActions& rows) {
  const RowHit hit = decodeRowId(hitId, rows.rowCount());
  // States above 3 × rowCount belong to other controls. For six rows, the mini sliders' 19 to 27
  // lie outside the range.
  const bool dragging = dragState >= 1 && dragState <= 3 * rows.rowCount();
  if (event == kLeftDown) {
    if (hit.part == RowPart::kNone) return false;
    if (rows.reacts(hit.row)) pressRow(hit, x, rows);
    return true;
  }
  // Moves without the left button, and other events, are claimed only while the pointer is over a
  // row part.
  if (event != kMouseMove || !(flags & kFlagLeftButton)) return hit.part != RowPart::kNone;
  if (dragState == 0) {
    if (hit.part == RowPart::kNone) return false;
    // A row that does not react still claims the event, so nothing behind it acts, but no drag
    // begins.
    if (rows.reacts(hit.row)) startDrag(dragState, hit, x, rows);
    return true;
  }
  // A drag owned by another control is passed back to the caller unchanged.
  if (!dragging) return false;
  continueDrag(dragState, x, rows);
  return true;
}

bool GroupRowActions::reacts(int row) const {
  if (reacting_.empty()) return true;
  // Rows beyond the end of the list do not react.
  return row - 1 < static_cast<int>(reacting_.size()) && reacting_[row - 1];
}

void GroupRowActions::setFromX(int row, int x) {
  SliderRow& r = group_.rows[row - 1];
  // Converts the column to a value on this row's scale, then stores it and moves the knob with the
  // same geometry.
  setRowValue(r, sliderValueFromX(geometry(row), x, r.max), geometry(row));
}

}  // namespace zv
