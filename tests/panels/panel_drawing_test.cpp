/*
 * Draws slider groups and mini sliders onto a white 330x900 image and checks single pixels and
 * whole areas. Value text is compared with the output of drawPanelText run alone on a blank panel,
 * so the tests do not depend on the font's pixels. A slider knob is a red vertical line at knobX
 * covering its row, with black pixels beside it. Only the first activeRows rows are drawn, and
 * their value text starts at x 638, or at 616 for a shifted first row.
 */
#include "panels/panel_drawing.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace zv {
namespace {

// Colours are BGR triples, the channel order OpenCV images use, so kRed has its 255 in the third
// channel.
const cv::Vec3b kRed(0, 0, 255);
const cv::Vec3b kBlack(0, 0, 0);
const cv::Vec3b kBlue(255, 0, 0);

cv::Mat blankPanel() {
  return cv::Mat(330, 900, CV_8UC3, cv::Scalar(255, 255, 255));
}

// The value text exactly as the panel font writes it, alone on a blank panel.
cv::Mat textAlone(const std::string& text, cv::Point origin) {
  cv::Mat alone = blankPanel();
  drawPanelText(alone, text, origin);
  return alone;
}

bool sameRegion(const cv::Mat& a, const cv::Mat& b, cv::Rect r) {
  // The 3-channel comparison mask is reshaped to one channel because countNonZero accepts only
  // single-channel input.
  return cv::countNonZero(cv::Mat(a(r) != b(r)).reshape(1)) == 0;
}

bool blankRegion(const cv::Mat& image, cv::Rect r) {
  return sameRegion(image, blankPanel(), r);
}

TEST(PanelDrawing, ActiveRowsShowTheirKnobAndValue) {
  cv::Mat image = blankPanel();
  SliderGroup group = makeSliderGroup(3, false);
  group.activeRows = 2;
  // Row 2's top is 17, so its knob line spans y 16..28 and its value text starts at baseline 26.
  // Row 3 lies outside activeRows and must leave its area blank.
  group.rows[1] = {127, 255, 324};  // row 2, top 17
  group.rows[2] = {50, 255, 170};   // row 3 is not active
  drawSliderGroup(image, group);
  for (int y = 16; y <= 28; ++y) EXPECT_EQ(image.at<cv::Vec3b>(y, 324), kRed) << y;
  EXPECT_EQ(image.at<cv::Vec3b>(22, 322), kBlack);
  EXPECT_EQ(image.at<cv::Vec3b>(22, 326), kBlack);
  EXPECT_EQ(image.at<cv::Vec3b>(17, 323), kBlack);
  EXPECT_EQ(image.at<cv::Vec3b>(22, 327), cv::Vec3b(255, 255, 255));
  const cv::Rect valueArea(630, 15, 60, 16);  // below row 1's value
  EXPECT_FALSE(blankRegion(image, valueArea));
  EXPECT_TRUE(sameRegion(image, textAlone("127", {638, 26}), valueArea));
  EXPECT_EQ(image.at<cv::Vec3b>(8, 70), kRed);  // row 1: value 0 at the left end
  EXPECT_TRUE(blankRegion(image, cv::Rect(150, 30, 40, 11)));
  EXPECT_TRUE(blankRegion(image, cv::Rect(630, 30, 60, 11)));
}

TEST(PanelDrawing, ShiftedFirstRowWritesItsValueFurtherLeft) {
  cv::Mat image = blankPanel();
  SliderGroup group = makeSliderGroup(1, true);
  group.activeRows = 1;
  // A shifted first row places its knob at column 560 and its value text at x 616, 22 pixels left
  // of the standard 638.
  group.rows[0] = {4000000, 4000000, 560};
  drawSliderGroup(image, group);
  EXPECT_EQ(image.at<cv::Vec3b>(9, 560), kRed);
  EXPECT_TRUE(sameRegion(image, textAlone("4000000", {616, 13}), cv::Rect(600, 0, 300, 20)));
}

TEST(PanelDrawing, MiniSliderPointerAndUprightKnob) {
  cv::Mat image = blankPanel();
  // The blue pointer's tip is at (553, 239) and it widens to columns 551..555 three rows lower.
  // The value text is written at the origin passed in.
  drawMiniSlider(image, 553, 239, 127, {517, 231});
  EXPECT_EQ(image.at<cv::Vec3b>(239, 553), kBlue);
  EXPECT_EQ(image.at<cv::Vec3b>(242, 551), kBlue);
  EXPECT_EQ(image.at<cv::Vec3b>(242, 555), kBlue);
  EXPECT_TRUE(sameRegion(image, textAlone("127", {517, 231}), cv::Rect(510, 215, 50, 20)));

  // The vertical mini slider draws its red knob across columns 837..851 on row 230 and writes its
  // value at {810, 256}.
  drawVerticalMiniSlider(image, 230, 200);
  EXPECT_EQ(image.at<cv::Vec3b>(230, 837), kRed);
  EXPECT_EQ(image.at<cv::Vec3b>(230, 851), kRed);
  EXPECT_EQ(image.at<cv::Vec3b>(228, 844), kBlack);
  EXPECT_EQ(image.at<cv::Vec3b>(232, 850), kBlack);
  EXPECT_TRUE(sameRegion(image, textAlone("200", {810, 256}), cv::Rect(805, 244, 30, 16)));
}

}  // namespace
}  // namespace zv
