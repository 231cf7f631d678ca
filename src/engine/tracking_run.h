// The tracking run of the tracking modes: one pass per frame until the video
// ends or the watcher asks to stop. Each pass reads a frame, tracks the
// object, applies the effects, writes the frame's position record and hands
// the frame with its marks to the watcher.
#pragma once

#include <string>
#include <vector>

#include "engine/run_observer.h"
#include "engine/run_track.h"
#include "plan/run_plan.h"

namespace zv {

struct TrackingRunResult {
  bool opened = false;  // the video could be opened
  RunEnd end = RunEnd::kEndOfVideo;
  int framesLost = 0;  // frames whose object the tracker lost (lost or held in track.csv)
  std::vector<std::string> unwritten;  // files that could not take every record
};

// The position files must exist (createPositionFiles); the records of the
// frames are appended to them.
TrackingRunResult runTracking(const RunPlan& plan, RunTrack& track, RunObserver& observer);

}  // namespace zv
