// The engine: carries out a run plan from the first frame to the last file,
// with no window and no dialog. The position files, the frame processing of
// the plan's mode, the result video, the closing records, the script and the
// finished video, in this order; the watcher sees each frame and each file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/cover_run.h"
#include "engine/run_observer.h"
#include "engine/run_track.h"
#include "plan/run_plan.h"

namespace zv {

// What a run did, for its report.
struct RunReport {
  bool inputReadable = true;  // false: the video could not be opened; nothing else ran
  RunEnd end = RunEnd::kEndOfVideo;
  int framesRead = 0;        // frames the processing went through
  int framesTracked = 0;     // frames whose object was found
  int framesLost = 0;        // frames whose object was lost
  int framesNotWritten = 0;  // frames a result video failed to take
  std::vector<std::string> filesWritten;
  // Files the run could not write whole (a full disk): the run then ends as
  // failed.
  std::vector<std::string> filesIncomplete;
  double seconds = 0.0;
  // What a cover run covered; none for the runs of one object.
  std::optional<CoverCounts> cover;
};

// Carries out the plan. The track starts from the plan (startTrack) unless
// the caller has set it up; it holds the run's records when the run ends.
RunReport carryOutPlan(const RunPlan& plan, RunTrack& track, RunObserver& observer);
RunReport carryOutPlan(const RunPlan& plan, RunObserver& observer);
// A cover plan with the objects found by `finder` in place of the plan's
// detector (none: only the drawn objects).
RunReport carryOutCoverPlan(const RunPlan& plan, const ObjectFinder& finder, RunObserver& observer);

}  // namespace zv
