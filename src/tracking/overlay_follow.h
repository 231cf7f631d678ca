// How the overlay image follows the object in an overlay run: its offset from
// the object and its size grow and shrink with the template.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "state/zeroed_ints.h"

namespace zv {

struct OverlayPlacement {
  cv::Point offset;  // the new TargetPoint: offset of the overlay corner from the object
  cv::Size size;     // overlay width and height of the frame
};

// The template of the step is `templ`, the first template `first`; the offset
// fixed at the end of the selection is `offsetBase`.
OverlayPlacement overlayForTemplate(cv::Size templ, cv::Size first, cv::Point offsetBase,
                                    float imageWidth, float imageHeight);

// The overlay never gets smaller than 5 x 5: when either side is 5 or less,
// both become 5.
cv::Size atLeastFiveByFive(cv::Size size);

// Stores the overlay size of a frame. The tracks have a fixed length (the
// capacity of a run); later frames are not stored, and the script repeats the
// last stored size for them.
void storeOverlaySize(ZeroedInts& widths, ZeroedInts& heights, int frameIndex, cv::Size size);

}  // namespace zv
