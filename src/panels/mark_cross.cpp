/*
 * Draws the check cross of a box as its two black, one-pixel diagonals, each from a corner to the
 * opposite corner.
 */
#include "panels/mark_cross.h"

#include <opencv2/imgproc.hpp>

namespace zv {

void markCross(cv::Mat& image, int x1, int y1, int x2, int y2) {
  const cv::Scalar black(0, 0, 0);
  cv::line(image, {x1, y1}, {x2, y2}, black, 1, cv::LINE_8);
  cv::line(image, {x1, y2}, {x2, y1}, black, 1, cv::LINE_8);
}

}  // namespace zv
