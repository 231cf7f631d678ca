// What the set-up of multi-point tracking and each frame of the
// slope-and-mass measurement decide before measuring: the preview of the
// object mask with its reference height, the limit of the absolute
// brightness threshold, and where the four points are searched.
#pragma once

#include <opencv2/core.hpp>

#include "tracking/multi_point.h"

namespace zv {

struct MultiPointPreviewOptions {
  GreyMaskOptions mask;
  cv::Rect clicked;        // the clicked area; empty when none was clicked
  bool circleOn = false;   // search inside the circle
  cv::Point circleCentre;  // the circle's centre and radius
  int circleRadius = 0;
};

struct MultiPointPreview {
  cv::Mat image;                 // the mask, with the search circle drawn in
  float referenceHeight = 1.0f;  // rows from the object's top to its bottom, at least 1
};

// The mask of the whole frame and the object's height inside the circle, the
// clicked area or the whole frame.
MultiPointPreview previewMultiPoint(const cv::Mat& frame, const MultiPointPreviewOptions& options);

// An absolute grey threshold cannot pass 255: the setting is put back to 255
// and the picture says so. True when the limit applied.
bool enforceBrightnessLimit(int variant, int& param1, cv::Mat& picture, float frameHeight);

// The largest radius of the search circle: the circle around the frame centre
// then covers the whole frame.
int largestSearchRadius(float frameWidth, float frameHeight);

struct SlopeMassAreaInput {
  cv::Rect clicked;  // (x1, y1, aw, ah); empty when none was clicked
  bool searchLimitOn = false;
  int frameIndex = 0;
  cv::Point lastPoint;  // the reported point of the previous frame
  float frameWidth = 0, frameHeight = 0;
  bool circleOn = false;  // multi-point tracking inside a circle
  cv::Point2f circleCentre;
  int circleRadius = 0;
  int largestRadius = 0;
};

// Where the points of this frame are searched. A frame after one with
// missing points searches the whole frame (or the largest circle around its
// centre), which clears pointsMissing.
SearchArea slopeMassSearchArea(const SlopeMassAreaInput& in, MultiPointState& state);

}  // namespace zv
