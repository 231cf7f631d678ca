// Whether a tracker found its object in the latest frame. The values are those
// the run's records keep.
#pragma once

namespace zv {

enum TrackStatus : int {
  kTrackFound = 0,
  kTrackLost = 5,
};

}  // namespace zv
