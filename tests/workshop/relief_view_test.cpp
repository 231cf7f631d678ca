#include "workshop/relief_view.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace zv {
namespace {

cv::Mat randomPicture(int width, unsigned seed) {
  cv::Mat p(512, width, CV_8UC3);
  cv::RNG rng(seed);
  rng.fill(p, cv::RNG::UNIFORM, 0, 256);
  return p;
}

TEST(ReliefView, HeightOfEachSource) {
  const cv::Vec3b p(10, 200, 30);  // blue, green, red; mean 80
  const int expected[10] = {80, 30, 200, 10, 115, 20, 105, 80, 190, 144};
  for (int source = 0; source < 10; ++source) {
    EXPECT_EQ(reliefHeight(p, source, false), expected[source]) << source;
    EXPECT_EQ(reliefHeight(p, source, true), 255 - expected[source]) << source;
  }
}

TEST(ReliefView, CanvasSizes) {
  struct Case {
    int angle, tilt, height, sourceWidth;
    cv::Size canvas;
  };
  const Case cases[] = {
      {0, 100, 0, 640, {643, 515}},
      {0, 100, 510, 640, {643, 515}},  // no tilt: the height lifts nothing
      {0, 100, 0, 920, {923, 515}},    // with the statistics side panel
      {30, 100, 0, 640, {813, 766}},   // int(0.5 * 512 + 0.866 * 640), int(0.866 * 512 + 0.5 * 640)
      {0, 0, 0, 640, {643, 11}},       // a tilt of 0 counts as 1: cos(1.555) * 512 = 8.04
  };
  for (const Case& c : cases) {
    ReliefSettings s;
    s.angle = c.angle;
    s.tilt = c.tilt;
    s.height = c.height;
    EXPECT_EQ(reliefCanvasSize(s, {c.sourceWidth, 512}), c.canvas)
        << c.angle << " " << c.tilt << " " << c.height << " " << c.sourceWidth;
    s.mode = kReliefGapFilling;
    EXPECT_EQ(renderRelief(randomPicture(c.sourceWidth, 1), s).size(), c.canvas);
  }
}

TEST(ReliefView, StraightFromAboveTheInverseModesShowTheSourceShifted) {
  const cv::Mat src = randomPicture(640, 2);
  for (int mode : {kReliefInverse, kReliefGapFilling})
    for (int height : {0, 300}) {
      ReliefSettings s;
      s.mode = mode;
      s.angle = 0;
      s.tilt = 100;
      s.height = height;
      cv::Mat canvas = renderRelief(src, s);
      ASSERT_EQ(canvas.size(), cv::Size(643, 515));
      if (mode == kReliefGapFilling) {
        // The first sample of a line only starts it; the bottom-left sample
        // starts both a row and a column, so nothing writes it.
        EXPECT_EQ(canvas.at<cv::Vec3b>(513, 1), cv::Vec3b(0, 0, 0));
        canvas.at<cv::Vec3b>(513, 1) = src.at<cv::Vec3b>(511, 0);
      }
      // Canvas row r shows source row r - 2, canvas column c source column c - 1.
      EXPECT_EQ(cv::norm(canvas(cv::Rect(1, 2, 640, 512)), src, cv::NORM_INF), 0) << mode;
      cv::Mat rest = canvas.clone();
      rest(cv::Rect(1, 2, 640, 512)).setTo(0);
      EXPECT_EQ(cv::countNonZero(rest.reshape(1)), 0) << mode;
    }
}

TEST(ReliefView, ForwardMappingLeavesHolesThatGapFillingCloses) {
  // Bright and dark stripes at a steep tilt: the bright rows jump up, the
  // rows between them are stretched apart.
  cv::Mat src(512, 640, CV_8UC3, cv::Scalar::all(0));
  for (int y = 0; y < 512; y += 8) src.rowRange(y, y + 4).setTo(cv::Scalar::all(250));
  ReliefSettings s;
  s.angle = 0;
  s.tilt = 40;
  s.height = 200;
  auto blackInside = [&](int mode) {
    s.mode = mode;
    cv::Mat grey;
    cv::Mat canvas = renderRelief(src + cv::Scalar::all(5), s);
    cv::cvtColor(canvas(cv::Rect(10, 40, 600, canvas.rows - 80)), grey, cv::COLOR_BGR2GRAY);
    return grey.total() - static_cast<size_t>(cv::countNonZero(grey));
  };
  EXPECT_GT(blackInside(kReliefForward), 1000u);
  EXPECT_GT(blackInside(kReliefInverse), 1000u);
  EXPECT_EQ(blackInside(kReliefGapFilling), 0u);
  EXPECT_EQ(blackInside(kReliefBilinearFilling), 0u);
}

}  // namespace
}  // namespace zv
