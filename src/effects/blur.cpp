#include "effects/blur.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace zv {

int blurKernelSide(cv::Size box, const BlurOptions& options) {
  const int side =
      static_cast<int>(std::lround(options.kernelPerSide * std::min(box.width, box.height)));
  return std::max({side, options.smallestKernel, 1}) | 1;
}

void blurRect(cv::Mat& image, cv::Rect box, const BlurOptions& options) {
  const cv::Rect all({}, image.size());
  const cv::Rect inside = box & all;
  if (inside.empty()) return;
  // The blur reads half a kernel around the box; only that part of the image
  // is filtered, so the cost follows the box, not the frame.
  const int kernel = blurKernelSide(box.size(), options);
  const int reach = kernel / 2;
  const cv::Rect read = cv::Rect(inside.x - reach, inside.y - reach, inside.width + 2 * reach,
                                 inside.height + 2 * reach) &
                        all;
  cv::Mat blurred;
  const double sigma = kernel / 6.0;
  cv::GaussianBlur(image(read), blurred, cv::Size(kernel, kernel), sigma, sigma,
                   cv::BORDER_REPLICATE);
  blurred(inside - read.tl()).copyTo(image(inside));
}

cv::Mat blurredCopy(const cv::Mat& frame, cv::Rect box, const BlurOptions& options) {
  cv::Mat image = frame.clone();
  blurRect(image, box, options);
  return image;
}

}  // namespace zv
