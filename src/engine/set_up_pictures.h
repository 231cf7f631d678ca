// The pictures the set-up leaves in the run's folder: image.bmp, the frame
// the object was chosen on, and image1.bmp, the object cut from it (the
// template trackers' first template, the stabilization's reference area).
// The interactive set-up stages write them when they end; the command line
// cuts them from the first frame of each clip.
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "state/click_rectangle.h"

namespace zv {

// The part of a frame of `frame` size cut for the object: the clicked
// rectangle, half as high as it is wide for the binocular magnifier (whose
// box has that shape), within the frame. Empty when nothing of it lies there.
cv::Rect objectCut(const ClickRectangle& clicked, bool binocular, cv::Size frame);

// Writes image.bmp and, unless `cut` is empty, image1.bmp; false when a file
// could not be written.
bool writeSetUpPictures(const std::string& workDir, const cv::Mat& frame, const cv::Rect& cut);

}  // namespace zv
