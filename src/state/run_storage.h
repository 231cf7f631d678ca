// One group of the interactive program's record (state/app_state.h).
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <vector>

#include "state/pixel_grid.h"
#include "state/zeroed_ints.h"

namespace zv {

inline constexpr int kPerFrameFlagLists = 41;
inline constexpr int kPositionTrackCapacity = 1000000;  // frames a run can hold
// The cryptography key image, 640 x 512 entries at the start of GridA and GridB.
inline constexpr int kKeyImageEntries = 640 * 512;  // 327,680 entries

// The large per-pixel and per-frame stores. The grids and size tracks cost
// nothing until written (see ZeroedInts).
struct RunStorage {
  ZeroedInts GridA{kGridSize};  // PixelGrid, index y * 3000 + x
  ZeroedInts GridB{kGridSize};
  ZeroedInts OverlayWidthTrack{kPositionTrackCapacity};
  ZeroedInts OverlayHeightTrack{kPositionTrackCapacity};
  std::array<std::vector<int>, kPerFrameFlagLists> PerFrameFlags;
  // The workshop's overlay mask, frame-sized, 8-bit: 0 where the second
  // picture may be blended, 1 where not.
  cv::Mat OverlayMask;
};

}  // namespace zv
