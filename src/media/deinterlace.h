// The field rule of interlaced input: a frame is replaced by one of its two
// fields, scaled back to the full height.
#pragma once

#include <opencv2/core.hpp>

namespace zv {

// Rows fieldOrder, fieldOrder + 2, ... of the frame go to the rows r / 2 of a
// half-height picture, which is resized back to the frame size bilinearly.
// A frame of fewer than two rows has no second field and is returned as it is.
cv::Mat deinterlaceFrame(const cv::Mat& frame, int fieldOrder);

}  // namespace zv
