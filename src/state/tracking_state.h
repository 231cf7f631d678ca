// One group of the interactive program's record (state/app_state.h).
#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "state/track_status.h"

namespace zv {

// Where the object is, where it should be, and what the run has recorded.
struct TrackingState {
  cv::Point TrackedPoint{0, 0};
  cv::Point PreviousPoint{0, 0};
  int TrackStatus = kTrackFound;  // a TrackStatus
  cv::Point ReportedPoint{0, 0};
  cv::Point TargetPoint{0, 0};
  int TargetPointSet = 0;
  int FrameIndex = 0;

  cv::Point TargetOffsetBase{0, 0};  // overlay offset fixed at the end of the selection
  int OffsetSign = 1;                // -1 in overlay runs
  float MeasuredZoom = 1.0f;
  float ReferenceHeight = 1.0f;           // object height in the centroid trackers' set-up preview
  cv::Point PreviousReportedPoint{0, 0};  // ReportedPoint of the previous frame
  int ResultFrameCount = 0;
  std::vector<int> OffsetListX;  // ReportedPoint.x - TargetPoint.x per written record
  std::vector<int> OffsetListY;

  // Copies of options taken once when the start screen has closed.
  int SearchLimitRunCopy = 0;
  int SlopeMassRunCopy = 0;

  // The frames window: the frame shown by the set-up stages and the marked range.
  int CurrentFrame = 0;  // 0 .. LastFrameIndex
  int FrameFilter = 0;   // 0..39: filter slot FrameFilter + 1
  int MarkStart = 0;
  int MarkEnd = 0;
  int FramesMarked = 0;  // some frame of list 0 is marked

  // Template tracker settings; the template panel writes them directly.
  int MatchAccuracy = 0;        // 0..1000
  float MatchThreshold = 0.0f;  // fixed from MatchAccuracy when the selection ends
  int SearchAreaLeft = 0;       // search limit area; during the run the
  int SearchAreaTop = 0;        // width and height hold the current
  int SearchAreaWidth = 0;      // search window size
  int SearchAreaHeight = 0;
  int TemplateMaxWidth = 0;
  int TemplateMinWidth = 0;
  int TemplateRefreshFrames = 0;
};

}  // namespace zv
