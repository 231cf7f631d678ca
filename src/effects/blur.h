// A strong Gaussian blur over a box of the frame, beside the mosaic, for
// hiding a face or a number plate. The blur's reach grows with the box, so a
// large face is smeared as thoroughly as a small one: with the start value
// the bell's width (sigma) is about 13 % of the box's smaller side, which
// leaves no eye, mouth or character of a plate to read.
#pragma once

#include <opencv2/core.hpp>

namespace zv {

struct BlurOptions {
  // The side of the Gaussian kernel against the box's smaller side; the
  // bell's sigma is a sixth of the kernel (the kernel reaches three sigma
  // either way).
  double kernelPerSide = 0.8;
  int smallestKernel = 3;  // pixels, for tiny boxes
};

// The odd kernel side for a box of `box` size.
int blurKernelSide(cv::Size box, const BlurOptions& options);

// The blur painted into `image` in place over the part of `box` inside the
// image; a box wholly outside changes nothing. Each pixel of the box mixes
// the picture around it, inside and outside the box; beyond the image's edge
// the edge pixels are repeated.
void blurRect(cv::Mat& image, cv::Rect box, const BlurOptions& options);

// The same on a copy; the frame itself is not changed.
cv::Mat blurredCopy(const cv::Mat& frame, cv::Rect box, const BlurOptions& options);

}  // namespace zv
