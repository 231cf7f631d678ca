// The box the mosaic and the magnifier work on when they are not given the
// tracked object itself: its size comes from the clicked rectangle (2:1 for
// the binocular magnifier), and its centre is where the fixed area's effects
// are centred.
#pragma once

#include <opencv2/core.hpp>

#include "state/magnify_shape.h"

namespace zv {

struct EffectBox {
  cv::Size size;
  cv::Point fixedCentre;
};

// From the rectangle (left, top)-(right, bottom) as clicked.
EffectBox effectBoxFor(int left, int top, int right, int bottom, MagnifyShape magnifyMode);

// The window of the box centred on a tracked point.
cv::Rect pointBoxWindow(cv::Point centre, cv::Size box);

// The box around a tracked point grows and shrinks with the object: by the
// size of the box of its object pixels against that box on the first frame
// it was found. The first box of object pixels is kept; a frame without one
// (lost, or nothing measured yet) keeps the last box.
struct FollowedBox {
  cv::Size start;        // the box as set up
  cv::Size firstPixels;  // the object pixels' box on the first found frame
  cv::Size current;      // the box of the last found frame
};

void followObjectPixels(FollowedBox& box, cv::Rect objectPixels, bool found);

}  // namespace zv
