// The frame loop of the reference-area stabilization: every frame is searched
// for the reference area of the previous frame; the motions add up to a path
// whose segments, once closed, give each frame its remaining shake, written
// negated to x.txt and y.txt from the track's frame index on and appended to
// its offset lists.
#pragma once

#include "engine/run_observer.h"
#include "engine/run_track.h"
#include "plan/run_plan.h"

namespace zv {

struct ReferenceRunResult {
  bool noReferenceArea = false;  // nothing was read: the observer was told why
  bool videoUnreadable = false;  // the video could not be opened
  bool stopped = false;          // a stop request ended the loop
  int framesRead = 0;
  int recordsWritten = 0;
};

// Runs the loop on the plan's video. A stop request ends it; the frames of
// the open segment then get no record. The template passes from frame to
// frame in memory; "image1.bmp" holds the last one when the loop ends, and
// the track's reported point is its target. The loop's frames go to the
// observer with the found area and the frame counter drawn on them (drawn
// only when it shows pictures); the part ends with partEnded(kFrames). The
// position files must exist: records are appended to them.
ReferenceRunResult stabilizeByReferenceArea(const RunPlan& plan, RunTrack& track,
                                            RunObserver& observer);

}  // namespace zv
