#include "ui/window_minimum.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// The 700 x 50 "frames" panel keeps its pixels where they were and gains
// rows below; a picture large enough is shown as it is.
TEST(WindowMinimum, SmallPicturesGrowAtTheirRightAndBottomOnly) {
  cv::Mat panel(50, 700, CV_8UC3);
  cv::randu(panel, 0, 256);
  const cv::Mat shown = fillWindowMinimum(panel);
  ASSERT_EQ(shown.size(), cv::Size(700, kWindowMinimumSide));
  EXPECT_EQ(cv::norm(shown(cv::Rect(0, 0, 700, 50)), panel, cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(shown.row(68), panel.row(49), cv::NORM_INF), 0.0);

  const cv::Mat tiny(20, 30, CV_8UC3, cv::Scalar(1, 2, 3));
  EXPECT_EQ(fillWindowMinimum(tiny).size(), cv::Size(kWindowMinimumSide, kWindowMinimumSide));

  const cv::Mat large(69, 69, CV_8UC3, cv::Scalar(4, 5, 6));
  EXPECT_EQ(fillWindowMinimum(large).data, large.data);
}

}  // namespace
}  // namespace zv
