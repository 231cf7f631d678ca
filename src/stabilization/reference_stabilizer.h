// One frame of the reference-area stabilization: the template (the reference
// area of the previous frame) is searched in the frame, the displacement of
// its centre from the target point is the frame's motion, the motion extends
// the current segment, and a closed segment yields the remaining shake of
// each of its frames, which the run writes as that frame's offset.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "stabilization/reference_search.h"
#include "stabilization/shake_segment.h"

namespace zv {

struct ReferenceStabilizerOptions {
  // Margins (negative for overhangs), coarse step and frame size; the
  // reference size is taken from the first template.
  ReferenceSearchOptions search;
  int sampleStep = 10;  // raised where the samples would exceed kSampleCapacity
  int driftLimit = 100;
  cv::Point targetPoint;
  // From the loop frame frameCount - 2 on, every frame closes its segment, so
  // that the frames up to the end of the video get their offsets.
  int frameCount = 0;
};

// Lives for the whole run.
struct ReferenceStabilizerState {
  bool started = false;
  cv::Size reference;     // size of the first template, and of every later one
  cv::Point match{0, 0};  // top-left corner of the last best position
  cv::Point trackedPoint{0, 0};
  ShakeSegment segment;
  int loopFrame = 0;  // 0-based index of the next frame
};

struct ReferenceStepResult {
  bool scored = false;  // the template was found; otherwise trackedPoint kept its value
  cv::Point motion;     // trackedPoint - targetPoint
  int sampleStep = 0;   // the spacing the samples were taken at
  int sampleCount = 0;
  int loopFrame = 0;  // the frame this step processed
  // The remaining shake of the frames of the segment this frame closed,
  // oldest first; empty while the segment stays open.
  std::vector<cv::Point> closed;
};

// The frame and template are 8-bit BGR; neither is changed.
ReferenceStepResult stabilizeReferenceStep(const cv::Mat& frame, const cv::Mat& templ,
                                           const ReferenceStabilizerOptions& options,
                                           ReferenceStabilizerState& state);

// The video ended: a segment still open (the video held fewer frames than
// its container announced, so the closing frames never came) is closed, so
// that its frames get their offsets too. Empty when no segment is open.
std::vector<cv::Point> closeAtEndOfVideo(ReferenceStabilizerState& state);

}  // namespace zv
