// Colorize rules on single pixels and small pictures.
#include "effects/colorize.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace zv {
namespace {

// Wraps one pixel in a 1 x 1 frame, runs colorize over that single-pixel area and returns the
// pixel it gives back, so each case reads as pixel in, pixel out.
cv::Vec3b colorizeOne(cv::Vec3b p, const std::vector<ColorizeRule>& rules, int limit) {
  cv::Mat frame(1, 1, CV_8UC3, cv::Scalar(p[0], p[1], p[2]));
  return colorize(frame, {0, 0, 1, 1}, rules, limit).at<cv::Vec3b>(0, 0);
}

TEST(Colorize, RulesOnOnePixel) {
  // A rule painting (60, 120, 180), own grey 120, on greys strictly within
  // 100 - 20 .. 100 + 20.
  const ColorizeRule paint{60, 120, 180, 100, 20, 120};
  struct Case {
    const char* name;
    cv::Vec3b pixel;
    std::vector<ColorizeRule> rules;
    int limit;
    cv::Vec3b result;
  };
  for (const Case& c : {
           // For the clamp case the offset is 100 − 20 = 80, so 250 + 80 saturates to 255. In the
           // last case the first rule leaves (110, 110, 110), still colourless, and the second
           // takes its offset from the frame's grey: 100 − 60 = 40.
           Case{"no rules", {100, 100, 100}, {}, 10, {100, 100, 100}},
           Case{"grey in the band, shifted by its offset",
                {100, 100, 100},
                {paint},
                10,
                {40, 100, 160}},
           // 100.33 - 120 = -19.67 becomes -19.
           Case{"offset truncated toward zero", {101, 100, 100}, {paint}, 10, {41, 101, 161}},
           Case{"lower band edge is outside", {80, 80, 80}, {paint}, 10, {80, 80, 80}},
           Case{"upper band edge is outside", {120, 120, 120}, {paint}, 10, {120, 120, 120}},
           Case{"just inside the upper edge", {119, 119, 119}, {paint}, 10, {59, 119, 179}},
           Case{"strong colour is never changed", {90, 100, 111}, {paint}, 10, {90, 100, 111}},
           Case{"channel difference at the limit counts",
                {90, 100, 100},
                {paint},
                10,
                {37, 97, 157}},
           Case{"clamped below 0 and above 255",
                {100, 100, 100},
                {{10, 120, 250, 100, 20, 20}},
                10,
                {90, 200, 255}},
           Case{"second rule sees the recoloured pixel: not colourless",
                {100, 100, 100},
                {paint, {200, 200, 200, 100, 20, 100}},
                10,
                {40, 100, 160}},
           Case{"second rule sees a colourless result and the unchanged grey",
                {100, 100, 100},
                {{110, 110, 110, 100, 20, 100}, {50, 60, 70, 100, 20, 60}},
                10,
                {90, 100, 110}},
       }) {
    EXPECT_EQ(colorizeOne(c.pixel, c.rules, c.limit), c.result) << c.name;
  }
}

TEST(Colorize, OnlyTheAreaChangesAndFramesWiderThan2000PixelsWork) {
  cv::Mat frame(3, 2100, CV_8UC3, cv::Scalar(100, 100, 100));
  // The area starts at column 2050 of row 1 and spans 20 columns, so it covers columns 2050 to
  // 2069 of that row only.
  const cv::Mat out = colorize(frame, {2050, 1, 20, 1}, {{60, 120, 180, 100, 20, 120}}, 5);
  // Column 2060 of row 1 is inside and recoloured; column 2070 is one past the area and row 0 lies
  // above it, so both keep the grey.
  EXPECT_EQ(out.at<cv::Vec3b>(1, 2060), cv::Vec3b(40, 100, 160));
  EXPECT_EQ(out.at<cv::Vec3b>(1, 2070), cv::Vec3b(100, 100, 100));
  EXPECT_EQ(out.at<cv::Vec3b>(0, 2060), cv::Vec3b(100, 100, 100));
  // colorize gives its result in a new image: the input must still equal the all-100 frame it was
  // built as.
  const cv::Mat original(frame.size(), CV_8UC3, cv::Scalar(100, 100, 100));
  EXPECT_EQ(cv::norm(frame, original, cv::NORM_INF), 0.0) << "the frame is unchanged";
}

// The rule as written, pixel by pixel with the float grey of the frame.
cv::Mat colorizeByRule(const cv::Mat& frame, const std::vector<ColorizeRule>& rules, int limit) {
  // out starts as a copy and only its pixels change, while the grey and the band test read the
  // untouched frame.
  cv::Mat out = frame.clone();
  for (int y = 0; y < frame.rows; ++y)
    for (int x = 0; x < frame.cols; ++x) {
      const cv::Vec3b f = frame.at<cv::Vec3b>(y, x);
      // The grey comes from the frame, not from p, so later rules still test the original grey
      // after an earlier rule recoloured p.
      const float g = static_cast<float>((f[0] + f[1] + f[2]) / 3.0);
      cv::Vec3b& p = out.at<cv::Vec3b>(y, x);
      for (const ColorizeRule& r : rules) {
        const int b = p[0], gr = p[1], rd = p[2];
        // Both band ends are strict: grey 80 or 120 with level 100 and range 20 is skipped.
        if (!(r.level - r.range < g && g < r.level + r.range)) continue;
        // The colourless test reads the current p: a pixel an earlier rule made coloured fails it,
        // and a pair differing by exactly limit still passes.
        if (std::abs(b - gr) > limit || std::abs(b - rd) > limit || std::abs(gr - rd) > limit)
          continue;
        // The cast truncates toward zero, so −19.67 becomes −19, not −20.
        const int offset = static_cast<int>(g - r.own);
        p = cv::Vec3b(cv::saturate_cast<uchar>(r.blue + offset),
                      cv::saturate_cast<uchar>(r.green + offset),
                      cv::saturate_cast<uchar>(r.red + offset));
      }
    }
  return out;
}

TEST(Colorize, TheLookedUpBandsGiveThePixelsOfTheRuleAsWritten) {
  cv::RNG rng(9);
  for (int round = 0; round < 5; ++round) {
    cv::Mat frame(50, 70, CV_8UC3);
    rng.fill(frame, cv::RNG::UNIFORM, 0, 256);
    cv::Mat nearGrey;
    // Grey and back gives each pixel its grey in all three channels; mixing 90 % of it with 10 %
    // of the random frame keeps channel differences small, so many pixels pass the limit.
    cv::cvtColor(frame, nearGrey, cv::COLOR_BGR2GRAY);
    cv::cvtColor(nearGrey, nearGrey, cv::COLOR_GRAY2BGR);
    cv::addWeighted(frame, 0.1, nearGrey, 0.9, 0, frame);  // mostly near-grey pixels
    std::vector<ColorizeRule> rules;
    for (int k = 0; k <= round; ++k)
      rules.push_back({rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256),
                       rng.uniform(0, 256), rng.uniform(0, 80), rng.uniform(0, 256)});
    const int limit = rng.uniform(0, 40);
    const cv::Mat fast = colorize(frame, {0, 0, 70, 50}, rules, limit);
    EXPECT_EQ(cv::norm(fast, colorizeByRule(frame, rules, limit), cv::NORM_INF), 0.0) << round;
  }
}

TEST(Colorize, RulesFromTheFlatList) {
  // Thirteen values give two rules, the second holding blue 7 and own 12: six values per rule in
  // field order, and the thirteenth forms no rule.
  const std::vector<ColorizeRule> rules =
      colorizeRules({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 3);
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[1].blue, 7);
  EXPECT_EQ(rules[1].own, 12);
}

}  // namespace
}  // namespace zv
