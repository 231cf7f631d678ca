/*
 * Tests the second page of picture filters in namespace zv with GoogleTest, on small OpenCV BGR
 * pictures whose expected pixels can be worked out by hand. The helpers at the top build uniform
 * or seeded random 8-bit three-channel pictures and a rectangle covering a whole picture. Most
 * filters take a picture and a region and are checked both inside that region and just outside it.
 * The threshold-collection and memory filters receive a state object that carries over between
 * calls, and the trail receives a list of frames, so the order of calls inside those tests is part
 * of what is checked. The last tests cover the warps, the statistics and the graphs drawn from
 * them.
 */
#include "workshop/filter_slots_page_two.h"

#include <gtest/gtest.h>

#include <functional>
#include <opencv2/core.hpp>
#include <set>

namespace zv {
namespace {

// Builds a picture of w columns and h rows in one colour, given as blue, green, red to match
// OpenCV's channel order.
cv::Mat filled(int w, int h, cv::Vec3b color) {
  return cv::Mat(h, w, CV_8UC3, cv::Scalar(color[0], color[1], color[2]));
}

// Fills every byte uniformly in 0..255 from a fixed seed, so each run sees the same "random"
// picture and the exact expectations below stay repeatable.
cv::Mat randomPicture(int w, int h, unsigned seed) {
  cv::Mat p(h, w, CV_8UC3);
  cv::RNG rng(seed);
  rng.fill(p, cv::RNG::UNIFORM, 0, 256);
  return p;
}

// Region covering the whole picture, for filters that are not being tested for their region
// handling.
cv::Rect whole(const cv::Mat& m) {
  return {0, 0, m.cols, m.rows};
}

// Table-driven check of filters whose effect on one uniform pixel can be computed by hand, for
// example 255 - 60 = 195 for the grey inversion and 101 × 1.5 = 151.5 expected as 151, so the
// fraction is dropped.
TEST(PageTwoSlots, OnePixelResultsPerSlot) {
  using Slot = std::function<void(cv::Mat&, const cv::Rect&)>;
  struct Case {
    const char* what;
    Slot slot;
    cv::Vec3b in, out;  // blue, green, red
  };
  // In the level-4 dominant case the two weaker channels become (10 + 31) / 2 = 20 in integer
  // arithmetic; levels 7 and 8 move each channel's value one place in opposite directions.
  const Case cases[] = {
      {"21 P1 on grey",
       [](cv::Mat& m, const cv::Rect& r) { brightnessInvert(m, r, 1); },
       {60, 60, 60},
       {195, 195, 195}},
      {"21 P5 blue only",
       [](cv::Mat& m, const cv::Rect& r) { brightnessInvert(m, r, 5); },
       {10, 20, 30},
       {225, 20, 30}},
      {"21 P1 clamps",
       [](cv::Mat& m, const cv::Rect& r) { brightnessInvert(m, r, 1); },
       {0, 0, 255},
       {85, 85, 255}},
      {"27 P100 neutral",
       [](cv::Mat& m, const cv::Rect& r) { gain(m, r, 100, false); },
       {1, 128, 255},
       {1, 128, 255}},
      {"27 P200 clamps",
       [](cv::Mat& m, const cv::Rect& r) { gain(m, r, 200, false); },
       {1, 100, 200},
       {2, 200, 255}},
      {"27 shadow lifts dark",
       [](cv::Mat& m, const cv::Rect& r) { gain(m, r, 100, true); },
       {0, 0, 0},
       {255, 255, 255}},
      {"27 shadow on mid grey",
       [](cv::Mat& m, const cv::Rect& r) { gain(m, r, 100, true); },
       {99, 99, 99},
       {101, 101, 101}},
      {"28 red x 1.5",
       [](cv::Mat& m, const cv::Rect& r) { channelGain(m, r, 150, 2); },
       {10, 10, 101},
       {10, 10, 151}},
      {"30 blue x 0",
       [](cv::Mat& m, const cv::Rect& r) { channelGain(m, r, 0, 0); },
       {10, 10, 10},
       {0, 10, 10}},
      {"38 P1",
       [](cv::Mat& m, const cv::Rect& r) { dominantChannel(m, r, 1); },
       {10, 200, 30},
       {0, 200, 0}},
      {"38 P2 green to red",
       [](cv::Mat& m, const cv::Rect& r) { dominantChannel(m, r, 2); },
       {10, 200, 30},
       {0, 0, 200}},
      {"38 P3 green to blue",
       [](cv::Mat& m, const cv::Rect& r) { dominantChannel(m, r, 3); },
       {10, 200, 30},
       {200, 0, 0}},
      {"38 P4 others half sum",
       [](cv::Mat& m, const cv::Rect& r) { dominantChannel(m, r, 4); },
       {10, 200, 31},
       {20, 200, 20}},
      {"38 tie goes to red",
       [](cv::Mat& m, const cv::Rect& r) { dominantChannel(m, r, 1); },
       {90, 90, 90},
       {0, 0, 90}},
      {"38 P7 rotates",
       [](cv::Mat& m, const cv::Rect& r) { dominantChannel(m, r, 7); },
       {1, 2, 3},
       {2, 3, 1}},
      {"38 P8 rotates back",
       [](cv::Mat& m, const cv::Rect& r) { dominantChannel(m, r, 8); },
       {1, 2, 3},
       {3, 1, 2}},
  };
  // Each case runs on a 3 × 2 picture with a one-pixel region at column 1 of row 0, so column 0
  // shows whether the filter wrote outside its region.
  for (const Case& c : cases) {
    cv::Mat m = filled(3, 2, c.in);
    c.slot(m, {1, 0, 1, 1});
    EXPECT_EQ(m.at<cv::Vec3b>(0, 1), c.out) << c.what;
    EXPECT_EQ(m.at<cv::Vec3b>(0, 0), c.in) << c.what << ": outside the region";
  }
}

// A seeded random picture is reduced at level 1 and every distinct colour left must be one of the
// palette entries.
TEST(PageTwoSlots, PaletteLeavesAtMostSixteenColorsAndKeepsTwoColorCells) {
  cv::Mat m = randomPicture(64, 40, 3);
  paletteReduce(m, 1);
  std::set<int> seen;
  for (int y = 0; y < m.rows; ++y)
    for (int x = 0; x < m.cols; ++x) {
      const cv::Vec3b p = m.at<cv::Vec3b>(y, x);
      seen.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  EXPECT_LE(seen.size(), 16u);
  for (int key : seen) {
    const cv::Vec3b p(uchar(key >> 16), uchar(key >> 8), uchar(key));
    EXPECT_NE(std::find(paletteColors().begin(), paletteColors().end(), p), paletteColors().end());
  }
  // A 320 x 200 picture of palette colours: cells of two colours stay with P = 2.
  cv::Mat two(200, 320, CV_8UC3);
  // Mixes palette entries 4 and 9 in a diagonal pattern, so every cell of the picture holds at
  // most two colours.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      two.at<cv::Vec3b>(y, x) = paletteColors()[(x + y) % 3 == 0 ? 4 : 9];
  cv::Mat reduced = two.clone();
  paletteReduce(reduced, 2);
  // An infinity norm of 0 means no byte of any channel changed under level 2.
  EXPECT_EQ(cv::norm(reduced, two, cv::NORM_INF), 0);
}

// Runs each case on a single 8 × 8 uniform cell: black at level 1 inks exactly one pixel, white
// inks all 64, and black at level 3 inks none.
TEST(PageTwoSlots, CellArtInksOnePixelOnBlackAndAllOnWhite) {
  struct Case {
    cv::Vec3b cell;
    int level, inked;
  };
  for (const Case& c : {Case{{0, 0, 0}, 1, 1}, Case{{255, 255, 255}, 1, 64}, Case{{0, 0, 0}, 3, 0},
                        Case{{255, 255, 255}, 3, 64}}) {
    cv::Mat m = filled(8, 8, c.cell);
    cellArt(m, whole(m), c.level);
    cv::Mat grey;
    // Only the blue channel is counted; the single inked pixel is checked separately to be fully
    // white.
    cv::extractChannel(m, grey, 0);
    EXPECT_EQ(cv::countNonZero(grey), c.inked) << int(c.cell[0]) << " P" << c.level;
    if (c.inked == 1) {
      EXPECT_EQ(m.at<cv::Vec3b>(3, 3), cv::Vec3b(255, 255, 255));
    }
  }
  // The 64 spiral points must all be distinct, with (0, 0) as the smallest and (7, 7) as the
  // largest pair in set order.
  std::set<std::pair<int, int>> spiral;
  for (int i = 0; i < 64; ++i) spiral.insert({cellSpiralPoint(i).x, cellSpiralPoint(i).y});
  EXPECT_EQ(spiral.size(), 64u);
  EXPECT_EQ(*spiral.begin(), std::make_pair(0, 0));
  EXPECT_EQ(*spiral.rbegin(), std::make_pair(7, 7));
}

TEST(PageTwoSlots, CellArtCutAtThePictureEdgeScalesItsSum) {
  // A 12 x 10 white picture: the cells at the right and bottom edge are cut,
  // yet white, so every written pixel is ink.
  cv::Mat m = filled(12, 10, {255, 255, 255});
  cellArt(m, whole(m), 1);
  // reshape(1) views the three channels as separate single-channel columns, so countNonZero counts
  // bytes, and all 12 × 10 × 3 = 360 must be non-zero.
  EXPECT_EQ(cv::countNonZero(m.reshape(1)), 12 * 10 * 3);
}

TEST(PageTwoSlots, FlatEdgeMapColorsAndKeepsTheOutside) {
  // The blue step from 50 to 200 between columns 2 and 3 is the only edge, and it lies inside the
  // region that spans columns 1 to 4.
  cv::Mat m = filled(6, 4, {50, 50, 50});
  m.colRange(3, 6).setTo(cv::Scalar(200, 50, 50));
  const cv::Mat before = m.clone();
  // Columns 0 and 5 lie outside the region and must equal the copy taken before the call.
  flatEdgeMap(m, {1, 0, 4, 4}, 10, 3);  // flat black, edge white
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(m.at<cv::Vec3b>(y, 3), cv::Vec3b(255, 255, 255));
    EXPECT_EQ(m.at<cv::Vec3b>(y, 2), cv::Vec3b(0, 0, 0));
    EXPECT_EQ(m.at<cv::Vec3b>(y, 0), before.at<cv::Vec3b>(y, 0));
    EXPECT_EQ(m.at<cv::Vec3b>(y, 5), before.at<cv::Vec3b>(y, 5));
  }
  cv::Mat keep = before.clone();
  // At level 0 the flat column 4 keeps its colour while the edge column 3 turns black.
  flatEdgeMap(keep, whole(keep), 10, 0);  // flat keeps, edge black
  EXPECT_EQ(keep.at<cv::Vec3b>(0, 4), before.at<cv::Vec3b>(0, 4));
  EXPECT_EQ(keep.at<cv::Vec3b>(0, 3), cv::Vec3b(0, 0, 0));
}

TEST(PageTwoSlots, ThresholdCollectionKeepsBrightPixelsUntilTheLevelChanges) {
  // The same state goes through every call below, so each step depends on the ones before it.
  CollectState collect;
  cv::Mat first = filled(4, 1, {10, 10, 10});
  first.at<cv::Vec3b>(0, 2) = cv::Vec3b(200, 200, 200);
  // The pixel at column 2 is brighter than the threshold 100 and is remembered; the later dark
  // frame must still show it.
  thresholdCollect(first, whole(first), 100, 0, collect);
  cv::Mat later = filled(4, 1, {10, 10, 10});
  thresholdCollect(later, whole(later), 100, 0, collect);
  EXPECT_EQ(later.at<cv::Vec3b>(0, 2), cv::Vec3b(200, 200, 200)) << "stays visible";
  EXPECT_EQ(later.at<cv::Vec3b>(0, 1), cv::Vec3b(10, 10, 10));
  cv::Mat lowered = filled(4, 1, {10, 10, 10});
  // Lowering the threshold to 99 clears what was collected, so the bright pixel is not shown
  // again.
  thresholdCollect(lowered, whole(lowered), 99, 0, collect);
  EXPECT_EQ(lowered.at<cv::Vec3b>(0, 2), cv::Vec3b(10, 10, 10)) << "cleared";
  cv::Mat red = filled(1, 1, {0, 0, 150});
  // Channel selector 1 compares red against the threshold; red 150 is collected and then shown
  // over the black frame.
  thresholdCollect(red, whole(red), 99, 1, collect);  // tests red
  cv::Mat dark = filled(1, 1, {0, 0, 0});
  thresholdCollect(dark, whole(dark), 99, 1, collect);
  EXPECT_EQ(dark.at<cv::Vec3b>(0, 0), cv::Vec3b(0, 0, 150));
}

TEST(PageTwoSlots, MemoryRules) {
  const cv::Vec3b dark(20, 20, 20), light(200, 200, 200);
  struct Case {
    const char* what;
    int rule, tolerance;
    cv::Vec3b first, second, shown;
  };
  // Rule 6 averages the two frames: (20 + 200) / 2 = 110.
  const Case cases[] = {
      {"0 keeps the lighter", 0, 0, light, dark, light},
      {"0 takes the lighter", 0, 0, dark, light, light},
      {"1 keeps the darker", 1, 0, dark, light, dark},
      {"3 with T 0 follows the frame", 3, 0, light, dark, dark},
      {"4 with T 100 takes only dark", 4, 100, dark, light, dark},
      {"6 averages a new frame", 6, 0, dark, light, {110, 110, 110}},
  };
  // Each case starts from a fresh state and feeds frame indices 0 and 1, so the second call is
  // taken as a new frame.
  for (const Case& c : cases) {
    MemoryState memory;
    MemoryRuleSettings s;
    s.rule = c.rule;
    s.tolerance = c.tolerance;
    cv::Mat a = filled(2, 2, c.first), b = filled(2, 2, c.second);
    memoryImage(a, whole(a), s, 0, memory);
    memoryImage(b, whole(b), s, 1, memory);
    EXPECT_EQ(b.at<cv::Vec3b>(1, 1), c.shown) << c.what;
  }
  MemoryState memory;
  MemoryRuleSettings averaging;
  averaging.rule = 6;
  cv::Mat a = filled(1, 1, dark), b = filled(1, 1, light);
  // Both calls pass frame index 4, so the second picture is not merged and the remembered dark
  // value is written over it.
  memoryImage(a, whole(a), averaging, 4, memory);
  memoryImage(b, whole(b), averaging, 4, memory);  // the same frame again: no change
  EXPECT_EQ(b.at<cv::Vec3b>(0, 0), dark);
}

TEST(PageTwoSlots, TrailMergesOnlyTheFramesThatExist) {
  // Only two frames are available, so N = 2 and N = 50 must give the same result.
  const std::vector<cv::Mat> frames = {filled(2, 1, {10, 10, 10}), filled(2, 1, {200, 200, 200})};
  MemoryRuleSettings lighter;  // rule 0 with T 0: the lighter wins
  cv::Mat shown = filled(2, 1, {99, 0, 0});
  frameTrail(shown, whole(shown), 1, lighter, false, frames);
  EXPECT_EQ(shown.at<cv::Vec3b>(0, 0), cv::Vec3b(10, 10, 10)) << "N = 1 shows the current frame";
  for (int n : {2, 50}) {
    cv::Mat m = filled(2, 1, {99, 0, 0});
    frameTrail(m, whole(m), n, lighter, false, frames);
    EXPECT_EQ(m.at<cv::Vec3b>(0, 1), cv::Vec3b(200, 200, 200)) << n;
  }
  cv::Mat faded = filled(2, 1, {0, 0, 0});
  // With fading on, the earlier white-ish frame contributes at weight 3/4 and the expected blue,
  // green and red are all 152.
  frameTrail(faded, whole(faded), 4, lighter, true, frames);  // w = 3/4 for the earlier frame
  EXPECT_EQ(faded.at<cv::Vec3b>(0, 0), cv::Vec3b(152, 152, 152));
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Levels 1 to 4 all keep the centre pixel; only levels 3 and 4 blacken the corner, which lies
// outside the disc.
TEST(PageTwoSlots, DiscWarpKeepsTheCentreAndBlackensOutsideTheDiscOnlyForP3And4) {
  for (int level : {1, 2, 3, 4}) {
    cv::Mat m = randomPicture(40, 20, 5);
    const cv::Mat before = m.clone();
    discWarp(m, whole(m), level);
    EXPECT_EQ(m.at<cv::Vec3b>(9, 19), before.at<cv::Vec3b>(9, 19)) << level;  // the centre
    const cv::Vec3b corner = m.at<cv::Vec3b>(0, 0);
    EXPECT_EQ(corner, level >= 3 ? cv::Vec3b(0, 0, 0) : before.at<cv::Vec3b>(0, 0)) << level;
  }
  // P = 1: a point on the disc's rim shows the picture's edge in that direction.
  cv::Mat ramp(20, 40, CV_8UC3);
  // Each column x holds brightness 6x in every channel, so a read value names the source column:
  // 234 = 39 × 6 is the last column.
  for (int x = 0; x < 40; ++x) ramp.col(x).setTo(cv::Scalar::all(x * 6));
  discWarp(ramp, whole(ramp), 1);
  EXPECT_EQ(ramp.at<cv::Vec3b>(9, 29)[0],
            39 * 6);  // 10 columns right of the centre: the right edge
}

TEST(PageTwoSlots, LensWarpWritesOnlyInsideItsRadius) {
  const cv::Mat src = randomPicture(41, 41, 6);
  LensSettings lens;
  lens.radius = 10;
  // Runs the same lens with and without keepPicture: outside the radius the corner is either kept
  // or black.
  for (bool keep : {false, true}) {
    lens.keepPicture = keep;
    cv::Mat m = src.clone();
    lensWarp(m, whole(m), lens);
    EXPECT_EQ(m.at<cv::Vec3b>(19, 19), src.at<cv::Vec3b>(19, 19)) << "the centre";
    EXPECT_EQ(m.at<cv::Vec3b>(0, 0), keep ? src.at<cv::Vec3b>(0, 0) : cv::Vec3b(0, 0, 0));
    // One pixel right of the centre: f tan(asin(1 / 10)) = 101 * 0.1005 = 10.15 columns out.
    EXPECT_EQ(m.at<cv::Vec3b>(19, 20), src.at<cv::Vec3b>(19, 29));
  }
}

TEST(PageTwoSlots, StatisticsOfTwoPixels) {
  // Brightness of the second pixel is (30 + 60 + 90) / 3 = 60; the first pixel is all zero.
  cv::Mat m(1, 2, CV_8UC3);
  m.at<cv::Vec3b>(0, 0) = {0, 0, 0};
  m.at<cv::Vec3b>(0, 1) = {30, 60, 90};  // mean 60, deviation 20
  const Statistics s = pictureStatistics(m, whole(m), 2);
  // Five groups of maximum, minimum and mean: brightness, deviation, red, green, blue; the means
  // are 60 / 2, 20 / 2, 90 / 2, 60 / 2 and 30 / 2.
  const Statistics expected = {60, 0, 30, 20, 0, 10, 90, 0, 45, 60, 0, 30, 30, 0, 15};
  EXPECT_EQ(s, expected);
  // Index 2 is the mean brightness: the sum 60 divided by 10 gives 6 even though there are only
  // two pixels.
  EXPECT_EQ(pictureStatistics(m, whole(m), 10)[2], 6) << "mean over the divisor, not the count";
}

TEST(PageTwoSlots, SidePanelPlacesTheBitmapAndTheBars) {
  const cv::Mat output = filled(640, 512, {30, 60, 90});
  const cv::Mat panel = filled(280, 498, {200, 200, 200});
  GraphSwitches on{};
  on[2] = true;  // mean brightness: 60
  on[8] = true;  // mean red: 90
  // The result is the output picture with the 280-column panel appended on its right, 640 + 280 =
  // 920 wide.
  const cv::Mat out = statisticsSidePanel(output, panel, on);
  ASSERT_EQ(out.size(), cv::Size(920, 512));
  EXPECT_EQ(cv::norm(out.colRange(0, 640), output, cv::NORM_INF), 0);
  EXPECT_EQ(cv::countNonZero(out(cv::Rect(640, 0, 280, 1)).reshape(1)), 0) << "row 0 black";
  // The 498-row panel starts at row 1, so row 0 and rows 499 to 511 of the side strip stay black.
  EXPECT_EQ(cv::countNonZero(out(cv::Rect(640, 499, 280, 13)).reshape(1)), 0);
  EXPECT_EQ(out.at<cv::Vec3b>(1, 700), cv::Vec3b(200, 200, 200));
  EXPECT_EQ(out.at<cv::Vec3b>(66, 710), cv::Vec3b(60, 60, 60));  // bar 3: rows 66..73, to 650 + 60
  EXPECT_EQ(out.at<cv::Vec3b>(66, 711), cv::Vec3b(200, 200, 200));
  EXPECT_EQ(out.at<cv::Vec3b>(204, 740), cv::Vec3b(0, 0, 90));  // bar 9: red
  // Switch 1 is off, so bar 2's rows keep the panel's grey.
  EXPECT_EQ(out.at<cv::Vec3b>(43, 660), cv::Vec3b(200, 200, 200)) << "bar 2 is off";
}

TEST(PageTwoSlots, ProfileGraphDrawsTheRowMeans) {
  cv::Mat m = filled(300, 300, {0, 0, 0});
  // Red 150 alone gives brightness 150 / 3 = 50.
  m.rowRange(100, 300).setTo(cv::Scalar(0, 0, 150));  // red 150: brightness 50
  GraphSwitches on{};
  on[8] = true;  // mean red over the row, divided by the width
  profileGraph(m, {0, 100, 300, 2}, 1, on);
  // Row 100: from 0 to 150 in red 150; row 101: from 150 to 150.
  EXPECT_EQ(m.at<cv::Vec3b>(100, 0), cv::Vec3b(0, 0, 150));
  EXPECT_EQ(m.at<cv::Vec3b>(101, 150), cv::Vec3b(0, 0, 150));
  // Row 99 lies above the region and must stay black.
  EXPECT_EQ(m.at<cv::Vec3b>(99, 0), cv::Vec3b(0, 0, 0));
}

TEST(PageTwoSlots, RowChartOfAGreyPicture) {
  // 850 x 850 grey 170: one row of the chart per unit of a statistic; the
  // shorter side's three tenths t = 255.
  cv::Mat m = filled(850, 850, {170, 170, 170});
  GraphSwitches on{};
  on[0] = true;  // maximum brightness: 170
  rowChart(m, whole(m), on);
  // Pixels without a bar, curve or rule must show this colour, including the top-left corner.
  const cv::Vec3b background(196, 196, 40);
  EXPECT_EQ(m.at<cv::Vec3b>(0, 0), background);
  // Bar 1: columns int(765 * 0.025) = 19 to int(765 * 0.05) = 38, from row
  // 849 - 51 - 510 = 288 up to 288 - 170 = 118.
  EXPECT_EQ(m.at<cv::Vec3b>(200, 30), cv::Vec3b(170, 170, 170));
  EXPECT_EQ(m.at<cv::Vec3b>(110, 30), background);
  // Column curves: base 849 - 17 = 832; the first column joins 0 to 170.
  EXPECT_EQ(m.at<cv::Vec3b>(700, 0), cv::Vec3b(170, 170, 170));
  // Column 400 of the column curve reaches 832 - 170 = 662.
  EXPECT_EQ(m.at<cv::Vec3b>(662, 400), cv::Vec3b(170, 170, 170));
  // Row curves: base 849 - 34 - 255 = 560, in column y.
  EXPECT_EQ(m.at<cv::Vec3b>(390, 400), cv::Vec3b(170, 170, 170));
  // The row curve for row 400 stops at 560 - 170 = 390, so row 391 and row 700 of that column show
  // the background.
  EXPECT_EQ(m.at<cv::Vec3b>(391, 400), background);
  EXPECT_EQ(m.at<cv::Vec3b>(700, 400), background);
  // The two rules: rows 849 - 17 - t - 8 = 569 and 849 - 34 - 2t - 8, which
  // truncates to 296 because t = 0.3 x 850 in single precision lies a little
  // above 255.
  EXPECT_EQ(m.at<cv::Vec3b>(569, 500), cv::Vec3b(0, 0, 0));
  EXPECT_EQ(m.at<cv::Vec3b>(296, 500), cv::Vec3b(0, 0, 0));
}

}  // namespace
}  // namespace zv
