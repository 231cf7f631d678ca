#include "media/deinterlace.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Rows 0, 2, 4 hold 0; rows 1, 3, 5 hold 200.
cv::Mat stripedFrame(int rows) {
  cv::Mat frame(rows, 4, CV_8UC3);
  for (int r = 0; r < rows; ++r) frame.row(r).setTo(cv::Scalar::all(r % 2 ? 200 : 0));
  return frame;
}

TEST(Deinterlace, FieldOrderChoosesTheRowsThatMakeTheFrame) {
  for (FieldOrder order : {FieldOrder::kTopFirst, FieldOrder::kBottomFirst}) {
    const bool bottom = order == FieldOrder::kBottomFirst;
    const cv::Mat result = deinterlaceFrame(stripedFrame(6), order);
    ASSERT_EQ(result.size(), cv::Size(4, 6));
    EXPECT_EQ(
        cv::norm(result, cv::Mat(6, 4, CV_8UC3, cv::Scalar::all(bottom ? 200 : 0)), cv::NORM_INF),
        0)
        << "bottom field first " << bottom;
  }
}

// The field of rows 0, 2, 4 (values 0, 20, 40) is scaled back to six rows
// bilinearly, pixel centres aligned.
TEST(Deinterlace, TheFieldIsScaledBackBilinearly) {
  cv::Mat frame(6, 3, CV_8UC3);
  for (int r = 0; r < 6; ++r) frame.row(r).setTo(cv::Scalar::all(10 * r));
  const cv::Mat result = deinterlaceFrame(frame, FieldOrder::kTopFirst);
  const int expected[6] = {0, 5, 15, 25, 35, 40};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(result.at<cv::Vec3b>(r, 1)[0], expected[r]) << "row " << r;
}

// With five rows the first field has three rows but the half picture two;
// its last row is left out instead of being written past the picture.
TEST(Deinterlace, OddHeightsAndSingleRowsKeepTheirSize) {
  const cv::Mat odd = deinterlaceFrame(stripedFrame(5), FieldOrder::kTopFirst);
  EXPECT_EQ(odd.size(), cv::Size(4, 5));
  EXPECT_EQ(cv::norm(odd, cv::NORM_INF), 0);
  const cv::Mat single = deinterlaceFrame(stripedFrame(1), FieldOrder::kBottomFirst);
  EXPECT_EQ(single.size(), cv::Size(4, 1));
}

}  // namespace
}  // namespace zv
