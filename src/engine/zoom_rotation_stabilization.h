// Stabilization with zoom and rotation detection: the camera's motion is
// measured frame by frame inside the reference area (or the whole frame), its
// path smoothed, and every frame warped by its correction into
// "result_zv.avi" (or "result_zv.mp4"), with the measured motion in "result_zv.txt" beside it. The
// settings are the plan's ZoomRotationPlan; the border is filled by the
// script background: black, white, the unwarped frame, or the frame mirrored
// at its edges.
#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "engine/run_observer.h"
#include "plan/run_plan.h"
#include "stabilization/camera_path.h"

namespace zv {

struct ZoomRotationOptions {
  MotionOptions motion;
  PathOptions path;
  bool zoomToHideBorders = false;
  int background = 0;  // 0 black, 1 white, 2 the frame itself, 3 mirrored
  int frameCount = 0;  // the frames that decode, for the counter; 0: ask the capture
  VideoFormat videoFormat = VideoFormat::kAvi;  // of the stabilized video
};

ZoomRotationOptions zoomRotationOptions(const RunPlan& plan);

// A frame warped by `warp`, its uncovered border filled by `background`.
cv::Mat warpFrame(const cv::Mat& frame, const cv::Matx23d& warp, int background);

struct ZoomRotationResult {
  int measuredFrames = 0;
  int renderedFrames = 0;
  bool endedByKey = false;  // a stop request ended the measurement
  std::vector<Similarity> motions;
  std::vector<Similarity> corrections;
  double zoom = 1.0;
};

// The whole method on one video. Each measured frame goes to the observer
// with its features and motion drawn on it, and is followed by a stop
// request poll; the written frames' progress goes to it too. Neither is drawn
// for an observer that shows no pictures. Returns an empty result when the
// video cannot be read.
ZoomRotationResult stabilizeZoomRotation(const std::string& videoPath, const std::string& outputDir,
                                         const ZoomRotationOptions& options, int deinterlace,
                                         FieldOrder fieldOrder, RunObserver& observer);

// The method on the plan's video into its work folder, ending with
// partEnded(kFrames) and a console line on the outcome.
ZoomRotationResult runZoomRotation(const RunPlan& plan, RunObserver& observer);

}  // namespace zv
