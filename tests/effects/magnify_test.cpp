// The magnifier: the binocular outline on known pixels, the pastes at the
// frame's edges, and the three looks.
#include "effects/magnify.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zv {
namespace {

// cv::Size is width then height, so {40, 30} is 40 columns by 30 rows.
cv::Mat uniform(cv::Size size, cv::Vec3b colour) {
  return cv::Mat(size, CV_8UC3, cv::Scalar(colour[0], colour[1], colour[2]));
}

// A 200 x 100 magnified image: R = 50, left lens centred at (50, 50), right
// lens at (150, 50); in the middle column 100 the band runs from 16.667 to
// 83.333.
TEST(Magnify, BinocularOutlineOnKnownPixels) {
  using P = RimPart;
  // Each case is a magnified pixel, column c and row r, with the binocularPixel fields expected
  // there; the rim fields are only checked when onRim is set.
  struct Case {
    const char* what;
    int c, r;
    bool inside, onEdge;
    double edge;
    bool onRim;
    RimPart rimOf;
    double rimWeight;
  } cases[] = {
      {"left lens centre", 50, 50, true, false, 0, false, P::kMagnified, 1},
      {"left lens, d = R", 0, 50, false, false, 0, false, P::kMagnified, 1},
      {"left lens outline, d = 49.41", 21, 90, true, true, 0.4065, true, P::kBackground, 0.4065},
      {"left lens rim, d = 47", 3, 50, true, false, 0, true, P::kBlack, 0},
      {"left lens inner rim side, d = 45.61", 14, 78, true, false, 0, true, P::kMagnified, 0.3932},
      {"band above the upper edge", 100, 10, false, false, 0, false, P::kMagnified, 1},
      {"band's upper edge", 100, 17, true, true, 0.6667, true, P::kBackground, 0.6667},
      {"band's upper rim, inner side", 100, 21, true, false, 0, true, P::kMagnified, 0.3333},
      {"band's middle", 100, 50, true, false, 0, false, P::kMagnified, 1},
      {"band's lower edge", 100, 83, true, true, 0.6667, true, P::kBackground, 0.6667},
      {"right lens centre", 150, 50, true, false, 0, false, P::kMagnified, 1},
      {"right lens rim, d = 49", 199, 50, true, false, 0, true, P::kBlack, 0},
  };
  for (const Case& c : cases) {
    // At (21, 90) the distance to the left centre is hypot(29, 40) = 49.41, 0.59 inside the
    // outline, and edge is 1 − 0.59 = 0.41; row 17 of column 100 lies 0.333 inside the band's edge
    // at 16.667, and edge is 0.667.
    const BinocularPixel p = binocularPixel(c.c, c.r, 200, 100);
    EXPECT_EQ(p.inside, c.inside) << c.what;
    EXPECT_EQ(p.onEdge, c.onEdge) << c.what;
    EXPECT_NEAR(p.edge, c.edge, 1e-3) << c.what;
    EXPECT_EQ(p.onRim, c.onRim) << c.what;
    if (!c.onRim) continue;
    EXPECT_EQ(p.rimOf, c.rimOf) << c.what;
    EXPECT_NEAR(p.rimWeight, c.rimWeight, 1e-3) << c.what;
  }
  // The band narrows towards the middle column.
  EXPECT_TRUE(binocularPixel(60, 5, 200, 100).inside);
  EXPECT_FALSE(binocularPixel(100, 5, 200, 100).inside);
}

TEST(Magnify, PasteOutsideTheFrameIsCutOff) {
  cv::Mat frame = uniform({40, 30}, {10, 20, 30});
  cv::Mat magnified(20, 20, CV_8UC3);
  cv::RNG(1).fill(magnified, cv::RNG::UNIFORM, 0, 256);
  // Centred on (2, 3): magnified pixel (c, r) lands at (c - 8, r - 7).
  pasteRect(frame, magnified, {2, 3});
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // Magnified columns and rows 0 to 19 land at frame columns −8 to 11 and rows −7 to 12; only
      // the part from 0 on is pasted, and the rest keeps (10, 20, 30).
      const bool covered = x <= 11 && y <= 12;
      const cv::Vec3b expected =
          covered ? magnified.at<cv::Vec3b>(y + 7, x + 8) : cv::Vec3b(10, 20, 30);
      ASSERT_EQ(frame.at<cv::Vec3b>(y, x), expected) << x << "," << y;
    }
}

TEST(Magnify, FactorOneGivesTheWindowBackAndFactorZeroSkips) {
  cv::Mat frame(60, 80, CV_8UC3);
  cv::RNG(2).fill(frame, cv::RNG::UNIFORM, 0, 256);
  const cv::Mat before = frame.clone();
  const cv::Rect window(10, 10, 20, 16);

  // With factor 0 magnify reports false and leaves the frame as it was.
  MagnifyOptions off{kMagnifyRect, kLookBlackOutside, 0.0f};
  EXPECT_FALSE(magnify(frame, window, {50, 40}, off));
  EXPECT_EQ(cv::norm(frame, before, cv::NORM_INF), 0);

  MagnifyOptions same{kMagnifyRect, kLookBlackOutside, magnifyFactor(10)};
  ASSERT_TRUE(magnify(frame, window, {50, 40}, same));
  // The pasted copy equals the 20 x 16 window: centred on (50, 40) it starts at 50 − 10 = 40 and
  // 40 − 8 = 32.
  EXPECT_EQ(cv::norm(frame(cv::Rect(40, 32, 20, 16)), before(window), cv::NORM_INF), 0);
  // The source window at (10, 10) does not overlap the paste, so it stays as it was.
  EXPECT_EQ(cv::norm(frame(window), before(window), cv::NORM_INF), 0);
}

TEST(Magnify, TheThreeBinocularLooks) {
  const cv::Vec3b back(200, 100, 50), fore(20, 40, 80);
  const cv::Mat magnified = uniform({200, 100}, fore);
  const cv::Point centre(150, 100);  // magnified pixel (c, r) lands at (c + 50, r + 50)
  struct Probe {
    cv::Point at;  // magnified pixel
    cv::Vec3b rimmed, blackOutside, softEdge;
  };
  // (21, 90) is on the lens outline with a = 0.4065; (3, 50) on the rim;
  // (50, 50) well inside; (100, 10) outside the shape.
  const double a = std::hypot(29.0, 40.0) - 49.0;
  // Weighted sum of the foreground and background colours per channel, truncated by the cast to
  // uchar, giving the expected pixels of each look.
  auto mix = [&](double f, double b) {
    cv::Vec3b v;
    for (int k = 0; k < 3; ++k) v[k] = static_cast<uchar>(f * fore[k] + b * back[k]);
    return v;
  };
  // On the outline the black rim look keeps only a of the background, black outside keeps 1 − a of
  // the magnified colour, and soft edge adds both; the rim pixel is black only in the black rim
  // look.
  const Probe probes[] = {
      {{21, 90}, mix(0, a), mix(1 - a, 0), mix(1 - a, a)},
      {{3, 50}, {0, 0, 0}, fore, fore},
      {{50, 50}, fore, fore, fore},
      {{100, 10}, back, {0, 0, 0}, back},
  };
  for (int look : {kLookBlackRim, kLookBlackOutside, kLookSoftEdge}) {
    cv::Mat frame = uniform({300, 200}, back);
    // The black rim look has its own paste; the other two go through pasteShaped with the look.
    if (look == kLookBlackRim)
      pasteRimmed(frame, magnified, centre);
    else
      pasteShaped(frame, magnified, centre, look);
    for (const Probe& p : probes) {
      const cv::Vec3b expected = look == kLookBlackRim       ? p.rimmed
                                 : look == kLookBlackOutside ? p.blackOutside
                                                             : p.softEdge;
      EXPECT_EQ(frame.at<cv::Vec3b>(p.at + cv::Point(50, 50)), expected)
          << "look " << look << " at " << p.at;
    }
    // Frame pixel (0, 0) lies outside the pasted 200 x 100 block, which starts at (50, 50), yet
    // black outside blackens it too, while the other looks leave the background.
    const cv::Vec3b corner = frame.at<cv::Vec3b>(0, 0);
    EXPECT_EQ(corner, look == kLookBlackOutside ? cv::Vec3b(0, 0, 0) : back) << look;
  }
}

}  // namespace
}  // namespace zv
