/*
 * Pads pictures narrower or shorter than kWindowMinimumSide by repeating their last column and
 * row.
 */
#include "ui/window_minimum.h"

#include <algorithm>
#include <opencv2/core.hpp>

namespace zv {

cv::Mat fillWindowMinimum(const cv::Mat& image) {
  const int bottom = std::max(0, kWindowMinimumSide - image.rows);
  const int right = std::max(0, kWindowMinimumSide - image.cols);
  // A 700 x 50 panel gets 19 extra rows and no extra columns, giving 700 x 69. An empty image
  // comes back unchanged.
  if (image.empty() || (bottom == 0 && right == 0)) return image;
  cv::Mat filled;
  cv::copyMakeBorder(image, filled, 0, bottom, 0, right, cv::BORDER_REPLICATE);
  return filled;
}

}  // namespace zv
