// Emphasize: the lookup test against the list search on random pictures, and
// the edge cases of the colour set.
#include "effects/emphasize.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// The picture as the rule reads, pixel by pixel with the list search.
cv::Mat emphasizeBySearch(const cv::Mat& frame, cv::Rect area, const ColorSet& set, int mode) {
  // Every pixel is written: kept ones copy the frame, the others take their mean grey, truncated,
  // in all three channels.
  cv::Mat out(frame.size(), CV_8UC3);
  for (int y = 0; y < frame.rows; ++y)
    for (int x = 0; x < frame.cols; ++x) {
      const cv::Vec3b p = frame.at<cv::Vec3b>(y, x);
      const double g = (p[0] + p[1] + p[2]) / 3.0;
      const uchar gi = static_cast<uchar>(static_cast<int>(g));
      const bool matches = colorMatches(set, p[0], p[1], p[2]);
      // Mode 0 keeps matching pixels inside the area, any other mode keeps the non-matching ones
      // there; everything outside the area turns grey either way.
      const bool keep = area.contains({x, y}) && (matches == (mode == 0));
      out.at<cv::Vec3b>(y, x) = keep ? p : cv::Vec3b(gi, gi, gi);
    }
  return out;
}

std::vector<int> randomList(cv::RNG& rng, int n) {
  std::vector<int> list;
  for (int i = 0; i < n; ++i) list.push_back(rng.uniform(0, 256));
  return list;
}

TEST(Emphasize, TheLookupGivesThePixelsOfTheListSearch) {
  cv::RNG rng(5);
  for (int round = 0; round < 6; ++round) {
    cv::Mat frame(60, 80, CV_8UC3);
    // Few distinct values, so that many pixels match.
    rng.fill(frame, cv::RNG::UNIFORM, 0, round < 3 ? 8 : 256);
    // Each channel gets its own list, growing from 4 to 204 values over the rounds.
    ColorSet set{randomList(rng, 4 + 40 * round), randomList(rng, 4 + 40 * round),
                 randomList(rng, 4 + 40 * round)};
    // The area moves 5 pixels right a round; at round 5 it spans columns 25 to 74, still inside
    // the 80-wide frame.
    const cv::Rect area(5 * round, 3, 50, 40);
    for (int mode : {0, 1}) {
      const cv::Mat fast = emphasize(frame, area, colorLookup(set), mode);
      const cv::Mat slow = emphasizeBySearch(frame, area, set, mode);
      EXPECT_EQ(cv::norm(fast, slow, cv::NORM_INF), 0.0) << round << " " << mode;
    }
  }
}

TEST(Emphasize, ColorSetEdgeCases) {
  // Every pixel but the corner is (10, 200, 90), mean (10 + 200 + 90) / 3 = 100, so a greyed (1,
  // 1) reads (100, 100, 100).
  cv::Mat frame(4, 4, CV_8UC3, cv::Scalar(10, 200, 90));
  frame.at<cv::Vec3b>(0, 0) = cv::Vec3b(30, 40, 50);
  const cv::Vec3b grey(100, 100, 100);
  struct Case {
    const char* name;
    ColorSet set;
    int mode;
    cv::Rect area;
    cv::Vec3b at11;  // the pixel (1, 1), inside every area
  };
  const cv::Rect all(0, 0, 4, 4), none(0, 0, 0, 0);
  for (const Case& c : {
           // A pixel matches when each channel's value is somewhere in that channel's list: 10,
           // 200 and 90 sit at different positions and still match.
           Case{"empty set keeps nothing", {}, 0, all, grey},
           Case{"empty set, other mode, keeps all", {}, 1, all, {10, 200, 90}},
           Case{"channels from different picks",
                {{10, 30}, {40, 200}, {50, 90}},
                0,
                all,
                {10, 200, 90}},
           Case{"one channel missing", {{10}, {40}, {90}}, 0, all, grey},
           Case{"matching, other mode, turns grey", {{10}, {200}, {90}}, 1, all, grey},
           Case{"lost object: no area", {{10}, {200}, {90}}, 0, none, grey},
       }) {
    const cv::Mat out = emphasize(frame, c.area, colorLookup(c.set), c.mode);
    EXPECT_EQ(out.at<cv::Vec3b>(1, 1), c.at11) << c.name;
    // (30 + 40 + 50) / 3 = 40 wherever the corner turns grey.
    const cv::Vec3b corner = out.at<cv::Vec3b>(0, 0);
    EXPECT_TRUE(corner == cv::Vec3b(40, 40, 40) || corner == cv::Vec3b(30, 40, 50)) << c.name;
  }
}

TEST(Emphasize, AreasOfTheObjectAndTheFixedForm) {
  // The object area grows one pixel in width and height; the fixed area fits its arguments read as
  // corners (10, 20) and (50, 50): 50 − 10 by 50 − 20.
  EXPECT_EQ(objectEffectArea({10, 20, 40, 30}), cv::Rect(10, 20, 41, 31));
  EXPECT_EQ(fixedEffectArea(10, 20, 50, 50), cv::Rect(10, 20, 40, 30));
}

}  // namespace
}  // namespace zv
