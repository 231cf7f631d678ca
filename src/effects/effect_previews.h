// The previews of the mosaic and the magnifier that the set-up stages draw
// into the frame of "video" while the user clicks the rectangle, so the
// grain and the magnification can be judged before the run.
#pragma once

#include <opencv2/core.hpp>

#include "state/magnify_shape.h"

namespace zv {

struct EffectPreviewInput {
  int mosaicOn = 0;
  int mosaicGrain = 0;
  MagnifyShape magnifyMode = kMagnifyOff;
  int magnifyFactor = 0;       // the panel's value, in tenths
  cv::Point first;             // (left, top) of the clicked rectangle
  cv::Point second;            // (right, bottom); right follows the pointer while the
                               // binocular magnifier's rectangle is drawn
  int complete = 0;            // both corners are clicked
  int binocularPreviewOn = 0;  // the pointer is far enough from the first corner
};

// The mosaic (grain 2 and more) or the rectangular magnifier over a complete
// rectangle, then the binocular magnifier of the rectangle being drawn.
void drawEffectPreviews(cv::Mat& display, const EffectPreviewInput& input);

}  // namespace zv
