// The drag state machine that every panel with slider rows shares. A left
// press acts once on the control under the pointer; a pointer move with the
// left button held starts a drag (knob, held minus, held plus) or continues
// one; the release ends it. DragState is one int for all panels: for slider
// row r the states are 3r-2 (knob), 3r-1 (minus held) and 3r (plus held).
#pragma once

#include <vector>

#include "panels/slider_geometry.h"

namespace zv {

// What the machine needs from a panel's rows (numbered from 1).
class SliderRowActions {
 public:
  virtual ~SliderRowActions() = default;
  virtual int rowCount() const = 0;
  virtual const RowGeometry& geometry(int row) const = 0;
  // Rows that do not react in the current mode ignore presses and drags.
  virtual bool reacts(int /*row*/) const { return true; }
  virtual void setFromX(int row, int x) = 0;
  virtual bool stepDown(int row) = 0;  // true when the value changed
  virtual bool stepUp(int row) = 0;
};

// Applies one pointer event (press or move; the caller handles the release)
// to the rows. hitId is the id under the pointer. Returns false when neither
// the id nor the drag state belongs to a row, so that the panel can handle
// its other controls.
bool applyRowPointer(int& dragState, int event, int x, int flags, int hitId,
                     SliderRowActions& rows);

// Rows of a SliderGroup: values and knobs live in the group.
class GroupRowActions : public SliderRowActions {
 public:
  GroupRowActions(SliderGroup& group, int rowCount) : group_(group), count_(rowCount) {}
  // Only the listed rows react (1-based flags; an empty list lets all react).
  void setReacting(std::vector<bool> reacting) { reacting_ = std::move(reacting); }

  int rowCount() const override { return count_; }
  const RowGeometry& geometry(int row) const override { return rowGeometry(group_, row - 1); }
  bool reacts(int row) const override;
  void setFromX(int row, int x) override;
  bool stepDown(int row) override { return stepRowDown(group_.rows[row - 1], geometry(row)); }
  bool stepUp(int row) override { return stepRowUp(group_.rows[row - 1], geometry(row)); }

 private:
  SliderGroup& group_;
  int count_;
  std::vector<bool> reacting_;
};

}  // namespace zv
