// The blur against the Gaussian written as its sums, on random frames: each
// pixel of the box inside the frame is the bell-weighted mean of the picture
// around it (the frame's edge pixels repeated beyond it); every other pixel
// keeps its value.
#include "effects/blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace zv {
namespace {

cv::Mat randomFrame(cv::Size size, int type, int seed) {
  cv::Mat frame(size, type);
  cv::RNG rng(seed);
  rng.fill(frame, cv::RNG::UNIFORM, 0, 256);
  return frame;
}

std::vector<double> bell(int kernel) {
  const double sigma = kernel / 6.0;
  std::vector<double> w(kernel);
  double sum = 0;
  for (int i = 0; i < kernel; ++i) {
    const double d = i - kernel / 2;
    sum += w[i] = std::exp(-d * d / (2 * sigma * sigma));
  }
  for (double& v : w) v /= sum;
  return w;
}

// The blur as its double sum over the kernel, the frame's coordinates held
// inside the frame.
cv::Mat blurByLoops(const cv::Mat& frame, cv::Rect box, int kernel) {
  cv::Mat out = frame.clone();
  const std::vector<double> w = bell(kernel);
  const int reach = kernel / 2, channels = frame.channels();
  const auto at = [&](int y, int x, int ch) {
    y = std::clamp(y, 0, frame.rows - 1);
    x = std::clamp(x, 0, frame.cols - 1);
    return static_cast<double>(frame.ptr<uchar>(y)[x * channels + ch]);
  };
  const cv::Rect inside = box & cv::Rect({}, frame.size());
  for (int y = inside.y; y < inside.br().y; ++y)
    for (int x = inside.x; x < inside.br().x; ++x)
      for (int ch = 0; ch < channels; ++ch) {
        double sum = 0;
        for (int i = -reach; i <= reach; ++i)
          for (int j = -reach; j <= reach; ++j)
            sum += w[i + reach] * w[j + reach] * at(y + i, x + j, ch);
        out.ptr<uchar>(y)[x * channels + ch] = cv::saturate_cast<uchar>(sum);
      }
  return out;
}

double largestDifference(const cv::Mat& a, const cv::Mat& b) {
  return cv::norm(a, b, cv::NORM_INF);
}

TEST(Blur, GivesTheGaussianOfItsSumsInsideTheBoxAndNothingElse) {
  struct Case {
    const char* what;
    cv::Rect box;
    int type;
  } cases[] = {
      {"box well inside", {20, 15, 24, 18}, CV_8UC3},
      {"box reaching past the right and bottom edges", {60, 44, 30, 30}, CV_8UC3},
      {"box starting left of and above the frame", {-10, -6, 25, 22}, CV_8UC3},
      {"box larger than the frame", {-5, -5, 90, 70}, CV_8UC3},
      {"tiny box: the smallest kernel", {30, 30, 2, 2}, CV_8UC3},
      {"grey frame", {10, 10, 30, 20}, CV_8UC1},
  };
  const BlurOptions options;
  for (const Case& c : cases) {
    const cv::Mat frame = randomFrame({80, 60}, c.type, 21);
    const cv::Mat expected = blurByLoops(frame, c.box, blurKernelSide(c.box.size(), options));
    // OpenCV sums 8-bit pictures in fixed point: a unit of rounding either way.
    EXPECT_LE(largestDifference(blurredCopy(frame, c.box, options), expected), 1.0) << c.what;
  }
}

TEST(Blur, BoxWhollyOutsideChangesNothingAndTheFrameStaysUntouched) {
  const cv::Mat frame = randomFrame({80, 60}, CV_8UC3, 4);
  const cv::Mat before = frame.clone();
  const BlurOptions options;
  for (const cv::Rect box : {cv::Rect(80, 10, 20, 20), cv::Rect(-30, -30, 30, 30),
                             cv::Rect(10, 60, 5, 5), cv::Rect(10, 10, 0, 0)})
    EXPECT_EQ(largestDifference(blurredCopy(frame, box, options), frame), 0.0) << box;
  blurredCopy(frame, {10, 10, 30, 30}, options);
  EXPECT_EQ(largestDifference(frame, before), 0.0);
}

TEST(Blur, KernelFollowsTheBoxsSmallerSideAndIsOdd) {
  struct Case {
    cv::Size box;
    double perSide;
    int kernel;
  } cases[] = {
      {{100, 80}, 0.8, 65},  // 0.8 x 80 = 64, made odd
      {{40, 200}, 0.5, 21},  // 0.5 x 40 = 20, made odd
      {{45, 45}, 0.2, 9},    // 9 is odd already
      {{2, 2}, 0.8, 3},      // the smallest kernel
  };
  for (const Case& c : cases) {
    BlurOptions options;
    options.kernelPerSide = c.perSide;
    EXPECT_EQ(blurKernelSide(c.box, options), c.kernel) << c.box << " " << c.perSide;
  }
}

// What a face is recognised by (eyes, mouth, edges) is fine detail: the start
// value must leave almost none of it in the box.
TEST(Blur, StartValueLeavesLittleOfTheBoxsDetail) {
  cv::Mat frame = randomFrame({200, 160}, CV_8UC1, 8);
  const cv::Rect box(40, 30, 100, 100);
  const auto detail = [&](const cv::Mat& image) {
    // A copy, so that the edges are measured on the box's own pixels, not
    // across its border with the unblurred frame.
    cv::Mat edges;
    cv::Laplacian(image(box).clone(), edges, CV_32F);
    cv::Scalar mean, spread;
    cv::meanStdDev(edges, mean, spread);
    return spread[0];
  };
  EXPECT_LT(detail(blurredCopy(frame, box, {})), 0.01 * detail(frame));
}

}  // namespace
}  // namespace zv
