// One object of a cover run: its own template tracker, its own run-relative
// decision on found and lost, and its own covering of a lost object. The
// templates are kept in memory, never in the run's folder, since several
// objects are followed at once.
#pragma once

#include <opencv2/core.hpp>

#include "effects/lost_cover.h"
#include "engine/lost_decision.h"
#include "plan/run_plan.h"
#include "tracking/template_tracker.h"

namespace zv {

enum class ObjectOrigin {
  kDrawn,     // drawn on the first frame: confirmed from the start
  kDetected,  // found by the detector: confirmed once it finds it again
};

struct CoverObject {
  CoverObject(int number, ObjectOrigin from, const TrackerPlan& tracker)
      : id(number), origin(from), lost(tracker) {}

  int id = 0;  // the object column of track.csv
  ObjectOrigin origin = ObjectOrigin::kDrawn;
  bool confirmed = false;
  int detections = 0;        // frames the detector found it on
  int missedDetections = 0;  // detections in a row that missed it
  int detectedOn = -1;       // the last frame a detector's box refreshed it
  cv::Size2d coverSize;      // of the covering on the last frame it was found

  TemplateTrackState tracker;
  TemplateSet templates;
  cv::Point searchAreaCorner;  // the first step's search area
  LostDecision lost;
  LostCoverState cover;

  // The frame's verdict: the tracker's rectangle, whether it was found, and
  // the match error when a template was compared.
  cv::Rect box;
  bool found = false;
  bool matched = false;
};

// Starts (or starts again) following the object at `box` of `frame`: its
// template is cut there, and the frame counts as found. The lost decision
// keeps its baseline: a template cut again from a detector's box of the
// same object matches about as well as the last one, and a fresh baseline
// would take any poor match (the object going behind another) for found.
void anchorObject(CoverObject& object, const cv::Mat& frame, cv::Rect box);

// One frame of the object's tracker, judged by its lost decision. `cut`: the
// frame begins a new shot.
void followObject(CoverObject& object, const cv::Mat& frame, int frameIndex, bool cut,
                  const TrackerPlan& tracker);

// Where the object is covered on the frame, after following it.
CoverStep coverObject(CoverObject& object, const LostCoverOptions& options, int frameIndex,
                      cv::Size frameSize);

// The tracker's box of a found object, or the last found box of a lost one.
cv::Rect lastSeen(const CoverObject& object);

// Where a lost object would be on this frame had it kept its recent
// velocity: its last found box moved on; for a found object, lastSeen.
cv::Rect expectedPlace(const CoverObject& object);

// Where a lost object may be on this frame, before it is covered: its last
// found place grown by its recent speed for each frame lost so far, this one
// included; the tracker's rectangle for an object never found.
cv::Rect heldArea(const CoverObject& object);

}  // namespace zv
