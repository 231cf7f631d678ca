// What the output bitmap of each frame grabber instance holds.
#pragma once

#include <array>

namespace zv {

struct GrabberRecord {
  int CachedFrameIndex = 0;  // frame the callers last loaded (instances 1 and 2)
  int HasGrabbed = 0;        // the instance has written its file at least once
};

// Instances 1, 2 and 3 at index 0, 1 and 2.
using GrabberRecordSet = std::array<GrabberRecord, 3>;

}  // namespace zv
