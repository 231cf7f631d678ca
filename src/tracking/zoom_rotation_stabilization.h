// Stabilization with zoom and rotation detection: the camera's motion is
// measured frame by frame inside the reference area (or the whole frame), its
// path smoothed, and every frame warped by its correction into
// "result_zv.avi", with the measured motion in "result_zv.txt" beside it.
//
// The rows of the panel "stabilization settings" and the start screen's
// switches of this method:
//   StabParam5   features followed per frame
//   StabParam6   largest shift correction, percent of the frame's width/height
//   StabParam7   largest zoom correction, percent
//   StabParam9   largest rotation correction, degrees (the preview's pointer)
//   StabParam10  smoothing: frames on each side of the smoothing window
//   StabParam11  least distance between two features, pixels
//   StabParam12  1: measure on the whole frame instead of the reference area
//   StabSwitch3  still camera: hold the picture where the first frame has it
//   StabSwitch4  1 or 2: zoom in just enough that no border shows
//   StabSwitch5  correct the shift only; zoom and rotation are left as filmed
// The border is filled by the script background of the start screen: black,
// white, the unwarped frame, or the frame mirrored at its edges.
#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "state/app_state.h"
#include "tracking/camera_path.h"
#include "ui/windows.h"

namespace zv {

struct ZoomRotationOptions {
  MotionOptions motion;
  PathOptions path;
  bool zoomToHideBorders = false;
  int background = 0;  // 0 black, 1 white, 2 the frame itself, 3 mirrored
  int frameCount = 0;  // the frames that decode, for the counter; 0: ask the capture
};

ZoomRotationOptions zoomRotationOptions(const AppState& app);

// A frame warped by `warp`, its uncovered border filled by `background`.
cv::Mat warpFrame(const cv::Mat& frame, const cv::Matx23d& warp, int background);

struct ZoomRotationResult {
  int measuredFrames = 0;
  int renderedFrames = 0;
  bool endedByKey = false;
  std::vector<Similarity> motions;
  std::vector<Similarity> corrections;
  double zoom = 1.0;
};

// The whole method on one video, without windows when `windows` is null.
// Returns an empty result when the video cannot be read.
ZoomRotationResult stabilizeZoomRotation(const std::string& videoPath, const std::string& outputDir,
                                         const ZoomRotationOptions& options, int deinterlace,
                                         int fieldOrder, Windows* windows);

// The run's stage: reads AppState, runs the method, reports on the console.
// Returns the program's exit code.
int runZoomRotationStabilization(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
