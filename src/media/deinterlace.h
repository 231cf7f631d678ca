// The field rule of interlaced input: a frame is replaced by one of its two
// fields, scaled back to the full height.
#pragma once

#include <opencv2/core.hpp>

#include "state/field_order.h"

namespace zv {

// The rows of the first field (0, 2, ... for the top field, 1, 3, ... for the
// bottom one) go to the rows r / 2 of a half-height picture, which is resized
// back to the frame size bilinearly. A frame of fewer than two rows has no
// second field and is returned as it is.
cv::Mat deinterlaceFrame(const cv::Mat& frame, FieldOrder order);

}  // namespace zv
