// What one run does, chosen on the start screen.
#pragma once

#include <array>

namespace zv {

enum RunModeValue : int {
  kThresholdTracking = 0,
  kEdgeTracking = 1,
  kTemplateTracking = 2,
  kMultiPointTracking = 3,
  kStabilizationReference = 4,
  kStabilizationZoomRotation = 5,
  kWorkshop = 6,
  kSecondColorMode = 7,
  // Several objects at once, drawn or found by the detector, each followed
  // and covered; offered by the command line.
  kCoverObjects = 8,
};

struct RunModeInfo {
  RunModeValue mode;
  const char* name;
  bool hasTrackingLoop;  // the tracking run loop with the position files runs
};

inline constexpr std::array<RunModeInfo, 9> kRunModes{{
    {kThresholdTracking, "threshold tracking", true},
    {kEdgeTracking, "edge tracking", true},
    {kTemplateTracking, "template tracking", true},
    {kMultiPointTracking, "multi-point tracking", true},
    {kStabilizationReference, "stabilization, older method", false},
    {kStabilizationZoomRotation, "stabilization with zoom and rotation detection", false},
    {kWorkshop, "filter and overlay workshop", false},
    {kSecondColorMode, "second colour mode", false},
    {kCoverObjects, "cover several objects", false},
}};

}  // namespace zv
