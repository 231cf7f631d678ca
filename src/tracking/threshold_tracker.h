// The threshold centroid tracker: the object is every pixel whose colour
// lies inside a box in RGB space, and its position is the centroid of that
// mask, measured over the clicked area, over an area of the clicked size that
// follows the object (search limit), or over the whole frame. The edge tracker
// runs the same step on an edge mask.
#pragma once

#include <opencv2/core.hpp>

#include "state/track_status.h"

namespace zv {

// Inclusive bounds of the colour box, per channel, 0..256.
struct ColorBox {
  int redMin = 0, greenMin = 0, blueMin = 0;
  int redMax = 0, greenMax = 0, blueMax = 0;
};

struct CentroidTrackOptions {
  int searchLimitOn = 0;
  cv::Rect clicked;  // the clicked area (x1, y1, aw, ah); empty: none was clicked
  float frameWidth = 0.0f;
  float frameHeight = 0.0f;
  int overlayOn = 0;             // measure the object's height for the overlay's scale
  float referenceHeight = 1.0f;  // the height measured in the set-up preview
};

// What the tracker carries from frame to frame; one instance per run.
struct CentroidTrackState {
  int frameIndex = 0;  // of the frame being measured
  cv::Point reportedPoint;
  cv::Point previousReportedPoint;
  int trackStatus = kTrackFound;  // a TrackStatus
  int areaX = 0, areaY = 0;
  int centroidX = 0, centroidY = 0;
  float measuredZoom = 1.0f;
};

struct CentroidStepResult {
  cv::Rect measured;   // the part of the mask the centroid was taken over
  bool empty = false;  // that part held no object pixel
};

// 255 where the pixel's colour lies inside the box (bounds included).
cv::Mat thresholdMask(const cv::Mat& frame, const ColorBox& box);

// The height of the object in `area` of a mask: from the first row holding a
// 255 to the last one; 1 when that is 0 or no row holds one.
int maskHeight(const cv::Mat& mask, cv::Rect area);

// The steps of one frame after the mask is made: the area's position, the
// measured part, the centroid, the height for the overlay, the reported
// point and its checks. Updates the state.
CentroidStepResult centroidStep(const cv::Mat& mask, const CentroidTrackOptions& options,
                                CentroidTrackState& state);

// The area of the clicked size: at the clicked corner on the first frame,
// then centred on the last reported point, kept inside the frame. Sets
// areaX and areaY of the state.
void placeMovingArea(const CentroidTrackOptions& options, CentroidTrackState& state);

// The checks of a newly reported point (state.reportedPoint, with
// previousReportedPoint already kept): outside the frame or of an empty mask
// it falls back to the previous point and counts as lost; outside a fixed
// area it falls back too; the first frame never starts at the corner.
void checkReportedPoint(const CentroidTrackOptions& options, CentroidTrackState& state, bool empty);

// One frame of threshold tracking: returns the mask (8-bit, one channel,
// frame size) and fills `result` when given.
cv::Mat trackThresholdStep(const cv::Mat& frame, const ColorBox& box,
                           const CentroidTrackOptions& options, CentroidTrackState& state,
                           CentroidStepResult* result = nullptr);

// The set-up preview: the mask as a BGR picture of the clicked area (or of the
// whole frame), and the object's height in it (1 at least).
struct CentroidPreview {
  cv::Mat image;
  float referenceHeight = 1.0f;
};
CentroidPreview previewMask(const cv::Mat& mask, cv::Rect clicked);

}  // namespace zv
