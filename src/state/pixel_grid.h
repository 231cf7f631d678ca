// The per-pixel grids of a run (GridA, GridB): 3000 x 3000 ints, index
// row * 3000 + column.
#pragma once

namespace zv {

inline constexpr int kGridSide = 3000;
inline constexpr int kGridSize = kGridSide * kGridSide;  // 9,000,000 entries

}  // namespace zv
