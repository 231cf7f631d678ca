// Pixelation of a rectangle: the rectangle is walked in square cells from
// its top-left corner, and each cell takes the colour of the frame pixel at
// its own top-left corner (no averaging). The frame itself is never changed;
// every function returns a pixelated copy.
#pragma once

#include <opencv2/core.hpp>

namespace zv {

// The cell rule over `rect`: cells of `grain` pixels (a grain below 1 counts
// as 1), cut at the rectangle's right and bottom edges. Only the part of the
// rectangle inside the frame is painted.
cv::Mat mosaicRect(const cv::Mat& frame, cv::Rect rect, int grain);

// The same rule painted into `image` in place (the set-up preview).
void pixelateRect(cv::Mat& image, cv::Rect rect, int grain);

// The grid steps of an object seen at another scale than the first template:
// grain × object size / first template size, at least 1 each.
cv::Size zoomedMosaicSteps(int grain, cv::Size object, cv::Size firstTemplate);

// The zoomed object: cells `steps` apart, each painting a block one pixel
// larger than its step (so neighbouring blocks overlap by one pixel and later
// cells overwrite), limited to the rectangle.
cv::Mat mosaicZoomed(const cv::Mat& frame, cv::Rect rect, cv::Size steps);

// The box of `box` size centred on a tracked point. A cell is painted only
// when the whole box placed at the cell's corner would still end inside the
// frame, so cells near the right and bottom frame edges stay as they are.
cv::Mat mosaicPointBox(const cv::Mat& frame, cv::Point centre, cv::Size box, int grain);

}  // namespace zv
