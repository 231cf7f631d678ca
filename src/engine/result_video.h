// The result video thresh.avi: the numbered frames im<k>.jpg that the
// tracking run left in the work folder, joined into one video.
#pragma once

#include <memory>
#include <opencv2/core.hpp>

#include "engine/run_observer.h"
#include "engine/run_track.h"
#include "media/result_writer.h"
#include "plan/run_plan.h"

namespace zv {

struct ResultVideoCounts {
  int written = 0;
  int unreadable = 0;  // numbered frames that could not be read and were left out
  int notWritten = 0;  // frames the writer did not take
};

// The size of the frames of thresh.avi for the plan's frame and clicked area.
cv::Size resultVideoSize(const RunPlan& plan);

// thresh.avi's writer as the plan names it, without asking anybody: OpenCV's
// writer with the plan's codec, or the own AVI writer with uncompressed frames.
std::unique_ptr<ResultWriter> openPlannedResultWriter(const RunPlan& plan);

// Joins the track's numbered frames through `writer` and closes it. Each
// written frame goes to the observer with its progress drawn on it; a frame
// file that cannot be read is skipped with one console line. The part ends
// with partEnded(kResultVideo).
ResultVideoCounts writeResultVideo(const RunPlan& plan, const RunTrack& track,
                                   RunObserver& observer, ResultWriter& writer);

// The same through the plan's own writer.
ResultVideoCounts writeResultVideo(const RunPlan& plan, const RunTrack& track,
                                   RunObserver& observer);

// Removes the track's numbered frames from the run's folder: working files,
// which thresh.avi holds once they are joined.
void removeNumberedFrames(const RunPlan& plan, const RunTrack& track);

}  // namespace zv
