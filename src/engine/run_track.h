// What a run has measured and recorded so far: the object's points, whether
// it is found, the offsets of the written records and the overlay's sizes.
// The engine starts it from the plan and updates it frame by frame; the
// outputs after the frames (the last records, the script, the finished video)
// read it.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "plan/run_plan.h"
#include "state/track_status.h"
#include "state/zeroed_ints.h"

namespace zv {

inline constexpr int kOverlayTrackCapacity = 1000000;  // frames whose overlay size is kept

struct RunTrack {
  cv::Point trackedPoint;    // where the template trackers found the object
  cv::Point previousPoint;   // their point of the previous frame
  int status = kTrackFound;  // a TrackStatus
  cv::Point reportedPoint;   // the point the position records are written from
  cv::Point previousReportedPoint;
  cv::Point targetPoint;  // where the object should be; the overlay's offset in overlay runs
  int offsetSign = 1;     // -1 in overlay runs: the records move the image, not the video
  float measuredZoom = 1.0f;
  cv::Size searchWindow;      // the template trackers' current search window
  int frameIndex = 0;         // frames processed (and records written) so far
  int resultFrameCount = 0;   // numbered frames written for the result video
  std::vector<int> offsetsX;  // reportedPoint - targetPoint of every written record
  std::vector<int> offsetsY;
  ZeroedInts overlayWidths{kOverlayTrackCapacity};
  ZeroedInts overlayHeights{kOverlayTrackCapacity};
};

// The track at the start of a run.
inline void startTrack(const RunPlan& plan, RunTrack& t) {
  t.trackedPoint = plan.object.startPoint;
  t.previousPoint = plan.object.previousPoint;
  t.status = plan.object.startStatus;
  t.reportedPoint = plan.object.reportedPoint;
  t.previousReportedPoint = plan.object.previousReportedPoint;
  t.measuredZoom = plan.object.measuredZoom;
  t.targetPoint = plan.object.targetPoint;
  t.searchWindow = plan.object.searchWindow;
}

}  // namespace zv
