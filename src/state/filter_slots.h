// The workshop's filter slots: 40 filters, each with its level, its place in
// the run order and its own rectangle of the frame. Plain records; the
// pipeline in src/workshop gives them their meaning.
#pragma once

#include <array>

namespace zv {

inline constexpr int kFilterSlotCount = 40;

struct FilterSlot {
  int level = 0;  // the slider value of the slot's row; 0 means off
  int order = 0;  // 1..40; the orders of all slots are a permutation
  // Columns regionLeft <= x < regionRight and rows regionTop <= y < regionBottom.
  int regionLeft = 0;
  int regionRight = 0;
  int regionTop = 0;
  int regionBottom = 0;
};

// Slot n (1..40) at index n - 1.
using FilterSlotTable = std::array<FilterSlot, kFilterSlotCount>;

// Every slot off, in slot-number order, with an empty rectangle until the
// frame size is known.
inline FilterSlotTable makeFilterSlots() {
  FilterSlotTable table;
  for (int i = 0; i < kFilterSlotCount; ++i) table[i].order = i + 1;
  return table;
}

// The size readouts of the second page: the size value of one side carried to
// the other side at the frame's aspect, int(((level + 10) / along) * across -
// 10) in single precision.
inline int sizeReadout(int level, float along, float across) {
  return static_cast<int>((static_cast<float>(level) + 10.0f) / along * across - 10.0f);
}

}  // namespace zv
