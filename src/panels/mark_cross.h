#pragma once

#include <opencv2/core.hpp>

namespace zv {

// The check cross of a box: both diagonals, black, 1 pixel wide, 8-connected.
void markCross(cv::Mat& image, int x1, int y1, int x2, int y2);

}  // namespace zv
