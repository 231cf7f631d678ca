// The slots of the first page on small pictures whose results were worked
// out by hand, run through the pipeline with one slot (or two) switched on.
#include "workshop/filter_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "panels/panel_layout.h"
#include "workshop/filter_pipeline.h"

namespace zv {
namespace {

using Pixels = std::vector<std::vector<cv::Vec3b>>;  // rows of (blue, green, red)

cv::Mat picture(const Pixels& rows) {
  cv::Mat m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), CV_8UC3);
  for (int y = 0; y < m.rows; ++y)
    for (int x = 0; x < m.cols; ++x) m.at<cv::Vec3b>(y, x) = rows[y][x];
  return m;
}

cv::Vec3b grey(int v) {
  return {static_cast<uchar>(v), static_cast<uchar>(v), static_cast<uchar>(v)};
}

Pixels greys(const std::vector<std::vector<int>>& values) {
  Pixels rows;
  for (const auto& r : values) {
    rows.emplace_back();
    for (int v : r) rows.back().push_back(grey(v));
  }
  return rows;
}

// Every slot off; the regions cover the picture.
PipelineSettings settingsFor(cv::Size size) {
  PipelineSettings s;
  for (FilterSlot& slot : s.slotTable) {
    slot.regionRight = size.width;
    slot.regionBottom = size.height;
  }
  return s;
}

struct SlotCase {
  std::string name;
  int slot;
  int level;
  Pixels in;
  Pixels expected;
  cv::Rect region;               // empty: the whole picture
  cv::Vec3b second = {0, 0, 0};  // the second picture, one colour, when used
  bool withSecond = false;
};

SlotCase slotCase(std::string name, int slot, int level, Pixels in, Pixels expected,
                  cv::Rect region = {}, cv::Vec3b second = {}, bool withSecond = false) {
  return {std::move(name),     slot,   level,  std::move(in),
          std::move(expected), region, second, withSecond};
}

class SlotByHand : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotByHand, GivesTheWorkedOutPicture) {
  const SlotCase& c = GetParam();
  cv::Mat image = picture(c.in);
  PipelineSettings s = settingsFor(image.size());
  FilterSlot& slot = s.slotTable[c.slot - 1];
  slot.level = c.level;
  if (!c.region.empty()) {
    slot.regionLeft = c.region.x;
    slot.regionTop = c.region.y;
    slot.regionRight = c.region.x + c.region.width;
    slot.regionBottom = c.region.y + c.region.height;
  }
  if (c.withSecond) {
    s.secondPicture = cv::Mat(image.size(), CV_8UC3, cv::Scalar(c.second));
    s.secondVideoFrame = s.secondPicture;
  }
  const PipelineResult result = applyFilterPipeline(image, s);
  const cv::Mat expected = picture(c.expected);
  EXPECT_EQ(cv::norm(image, expected, cv::NORM_INF), 0.0) << "got\n"
                                                          << image << "\nwanted\n"
                                                          << expected;
  EXPECT_EQ(result.picture.size(), cv::Size(640, 512));
}

const cv::Vec3b kA{30, 60, 90}, kB{10, 20, 30}, kC{200, 100, 50}, kD{0, 0, 250};

INSTANTIATE_TEST_SUITE_P(
    FirstPage, SlotByHand,
    ::testing::Values(
        slotCase("posterize_with_correction", 1, 64, {{kC}}, {{{202, 74, 10}}}),
        slotCase("posterize_level_1_is_off", 1, 1, {{kC}}, {{kC}}),
        slotCase("invert_blue_and_green", 2, 5, {{kB}}, {{{245, 235, 30}}}),
        slotCase("brightness_256_unchanged", 3, 256, {{kA, kC}}, {{kA, kC}}),
        slotCase("brightness_1_darkens_by_255", 3, 1, {{kC, grey(255)}}, {{grey(0), grey(0)}}),
        slotCase("contrast_256_unchanged", 4, 256, {{kA, kC}}, {{kA, kC}}),
        slotCase("contrast_lifts_light_lowers_dark", 4, 320, {{grey(200), kA}},
                 {{grey(236), {0, 27, 57}}}),
        slotCase("saturation_256_unchanged", 5, 256, {{kA, kC}}, {{kA, kC}}),
        slotCase("saturation_doubled", 5, 511, {{kA}}, {{{0, 60, 120}}}),
        slotCase("red_shift_256_unchanged", 7, 256, {{kA}}, {{kA}}),
        slotCase("green_shift_256_unchanged", 8, 256, {{kA}}, {{kA}}),
        slotCase("blue_shift_256_unchanged", 9, 256, {{kA}}, {{kA}}),
        slotCase("red_shift_clamps", 7, 300, {{kD, kA}}, {{{0, 0, 255}, {30, 60, 134}}}),
        // A corner pixel with level 1 averages the 4 pixels inside the
        // picture, an edge pixel 6, the centre 9; sums are truncated.
        slotCase("box_blur_at_the_corners", 6, 1, greys({{10, 21, 30}, {40, 50, 60}, {70, 80, 91}}),
                 greys({{30, 35, 40}, {45, 50, 55}, {60, 65, 70}})),
        // On a region of 2 x 2 at (1, 1), only the region's pixels count.
        slotCase("box_blur_at_a_region_corner", 6, 1,
                 greys({{10, 21, 30}, {40, 50, 60}, {70, 80, 91}}),
                 greys({{10, 21, 30}, {40, 70, 70}, {70, 70, 70}}), cv::Rect(1, 1, 2, 2)),
        slotCase("flip_across_whole_frame", 10, 1, greys({{1, 2, 3}, {4, 5, 6}}),
                 greys({{3, 2, 1}, {6, 5, 4}})),
        // Columns 2..4 take columns 0..2 of the picture, reversed.
        slotCase("flip_across_counts_from_the_left_edge", 10, 1, greys({{1, 2, 3, 4, 5}}),
                 greys({{1, 2, 3, 2, 1}}), cv::Rect(2, 0, 3, 1)),
        slotCase("flip_upright_whole_frame", 11, 1, greys({{1, 2}, {3, 4}, {5, 6}}),
                 greys({{5, 6}, {3, 4}, {1, 2}})),
        // Level 2: each 2 x 2 block is transposed (top right <-> bottom left).
        slotCase("corner_blend_level_2", 12, 2, greys({{1, 2, 5, 6}, {3, 4, 7, 8}}),
                 greys({{1, 3, 5, 7}, {2, 4, 6, 8}})),
        slotCase("corner_blend_level_1_unchanged", 12, 1, greys({{1, 2}, {3, 4}}),
                 greys({{1, 2}, {3, 4}})),
        // T = 0: every pixel differs from the one below, so each takes it;
        // the bottom row compares with itself and keeps its colour.
        slotCase("edge_trace_T0", 13, 1, greys({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}),
                 greys({{4, 5, 6}, {7, 8, 9}, {7, 8, 9}})),
        // T = 5: vertical edges win, then horizontal ones, else black.
        slotCase("edge_trace_T5", 13, 6, greys({{10, 10, 30}, {10, 10, 10}}),
                 greys({{0, 30, 10}, {0, 0, 0}})),
        slotCase("mirror_left_half", 14, 1, greys({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}),
                 greys({{1, 2, 3, 2, 1}, {6, 7, 8, 7, 6}})),
        slotCase("mirror_top_half", 15, 1, greys({{1}, {2}, {3}, {4}}),
                 greys({{1}, {2}, {2}, {1}})),
        slotCase("blend_all_second", 16, 255, {{kA, kC}}, {{kB, kB}}, {}, kB, true),
        slotCase("blend_none_of_second", 16, 0, {{kA, kC}}, {{kA, kC}}, {}, kB, true),
        slotCase("brightness_away_from_second", 17, 255, {{kA}}, {{{0, 30, 60}}}, {}, grey(90),
                 true),
        slotCase("mean_set_without_second", 19, 100, {{kA}}, {{{70, 100, 130}}}),
        slotCase("mean_set_with_second", 19, 255, {{kA}}, {{{0, 60, 120}}}, {}, {0, 30, 60}, true),
        slotCase("chroma_map_without_second", 20, 1744, {{kA}}, {{grey(60)}}),
        slotCase("chroma_map_with_second", 20, 1744, {{kA}}, {{grey(70)}}, {}, grey(10), true),
        // One row (bottom = top + 1) is processed.
        slotCase("one_row_region", 3, 300, greys({{1}, {2}, {3}}), greys({{1}, {46}, {3}}),
                 cv::Rect(0, 1, 1, 1))),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return info.param.name; });

TEST(FilterPipeline, EmptyAndInvertedRegionsProcessNothing) {
  const cv::Mat original = picture(greys({{1, 2, 3}, {4, 5, 6}}));
  struct Region {
    int left, right, top, bottom;
  };
  for (const Region r : {Region{0, 3, 1, 1}, Region{2, 1, 0, 2}, Region{3, 3, 0, 2}}) {
    cv::Mat image = original.clone();
    PipelineSettings s = settingsFor(image.size());
    s.slotTable[kSlotBrightness - 1] = {300, kSlotBrightness, r.left, r.right, r.top, r.bottom};
    applyFilterPipeline(image, s);
    EXPECT_EQ(cv::norm(image, original, cv::NORM_INF), 0.0)
        << r.left << " " << r.right << " " << r.top << " " << r.bottom;
  }
}

// Brightness +44 and posterize by 100 (without correction) on a pixel of 60:
// posterize first gives 0 + 44, brightness first gives 104 -> 100.
TEST(FilterPipeline, TheOrderNumberDecides) {
  for (const bool brightnessFirst : {false, true}) {
    cv::Mat image = picture(greys({{60}}));
    PipelineSettings s = settingsFor(image.size());
    s.posterizePlain = true;
    s.slotTable[kSlotPosterize - 1].level = 100;
    s.slotTable[kSlotBrightness - 1].level = 300;
    if (brightnessFirst) {
      s.slotTable[kSlotBrightness - 1].order = 1;
      s.slotTable[kSlotPosterize - 1].order = 3;
    }
    applyFilterPipeline(image, s);
    EXPECT_EQ(image.at<cv::Vec3b>(0, 0), grey(brightnessFirst ? 100 : 44));
  }
}

TEST(FilterPipeline, SkipFlagsAndFrameOffsetHoldSlotsBack) {
  const cv::Mat original = picture(greys({{10, 20}}));
  struct Case {
    int slot, level, frame, offset;
    bool skipped, changes;
  };
  for (const Case c : {Case{3, 300, 5, 0, true, false}, Case{3, 300, 5, 0, false, true},
                       Case{16, 255, 2, 3, false, false}, Case{16, 255, 3, 3, false, true}}) {
    cv::Mat image = original.clone();
    PipelineSettings s = settingsFor(image.size());
    s.slotTable[c.slot - 1].level = c.level;
    s.skipped[c.slot] = c.skipped;
    s.currentFrame = c.frame;
    s.frameOffset = c.offset;
    s.secondPicture = cv::Mat(image.size(), CV_8UC3, cv::Scalar(99, 99, 99));
    applyFilterPipeline(image, s);
    EXPECT_EQ(cv::norm(image, original, cv::NORM_INF) > 0, c.changes)
        << "slot " << c.slot << " frame " << c.frame;
  }
}

TEST(FilterPipeline, AllOffGivesTheFrameResized) {
  cv::Mat image(48, 64, CV_8UC3);
  cv::randu(image, 0, 256);
  const cv::Mat original = image.clone();
  PipelineSettings s = settingsFor(image.size());
  s.slotTable[kSlotPosterize - 1].level = 1;  // the start state
  const PipelineResult r = applyFilterPipeline(image, s);
  cv::Mat resized;
  cv::resize(original, resized, {640, 512}, 0, 0, cv::INTER_LINEAR);
  EXPECT_EQ(cv::norm(r.picture, resized, cv::NORM_INF), 0.0);
}

// Slots 32 and 33 only give the readouts: the picture stays as it is.
TEST(FilterPipeline, SizeValuesGiveTheReadoutsOnly) {
  cv::Mat image = picture(greys({{10, 20}}));
  const cv::Mat original = image.clone();
  PipelineSettings s = settingsFor(image.size());
  s.slotTable[kSlotSizeValueWidth - 1].level = 310;
  s.slotTable[kSlotSizeValueHeight - 1].level = 40;
  const PipelineResult r = applyFilterPipeline(image, s);
  EXPECT_EQ(cv::norm(image, original, cv::NORM_INF), 0.0);
  // ((310 + 10) / 2) * 1 - 10 and ((40 + 10) / 1) * 2 - 10
  EXPECT_EQ(r.readoutA, 150);
  EXPECT_EQ(r.readoutB, 90);
}

// Shift (1, 0) without scaling on a 4 x 3 picture: columns up to 2 and rows
// up to 1 are read (below the size minus 1), the rest is black.
TEST(SecondPicturePlacement, ShiftReadsInsideTheSizeMinusOne) {
  cv::Mat second(3, 4, CV_8UC3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) second.at<cv::Vec3b>(y, x) = grey(10 * y + x + 1);
  const cv::Mat placed = placeSecondPicture(second, {4, 3}, {true, 1, 0, 100});
  EXPECT_EQ(
      cv::norm(placed, picture(greys({{2, 3, 0, 0}, {12, 13, 0, 0}, {0, 0, 0, 0}})), cv::NORM_INF),
      0.0);
  // Without the placement panel a smaller second picture leaves the rest black.
  const cv::Mat plain = placeSecondPicture(second(cv::Rect(0, 0, 2, 2)), {3, 2}, {});
  EXPECT_EQ(cv::norm(plain, picture(greys({{1, 2, 0}, {11, 12, 0}})), cv::NORM_INF), 0.0);
}

TEST(SecondPicturePlacement, ClosedMaskAndKeyedPixelsAreNotWritten) {
  cv::Mat image = picture(greys({{10, 20, 30}}));
  PipelineSettings s = settingsFor(image.size());
  s.slotTable[kSlotImageBlend - 1].level = 255;
  s.secondPicture = picture(greys({{100, 200, 100}}));
  s.blendClosed = (cv::Mat_<uchar>(1, 3) << 1, 0, 0);
  s.keyExcludes = [](const uchar* p) { return p[0] == 200; };
  applyFilterPipeline(image, s);
  EXPECT_EQ(cv::norm(image, picture(greys({{10, 20, 100}})), cv::NORM_INF), 0.0);
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

int distinctValues(const cv::Mat& image) {
  std::vector<bool> seen(256, false);
  for (int x = 0; x < image.cols; ++x) seen[image.at<cv::Vec3b>(0, x)[0]] = true;
  return static_cast<int>(std::count(seen.begin(), seen.end(), true));
}

// The posterize row's value is the step between levels: a larger value gives
// fewer levels, and the row's label says so in both languages.
TEST(Posterize, ALargerValueGivesFewerLevelsAsItsRowSays) {
  cv::Mat ramp(1, 256, CV_8UC3);
  for (int x = 0; x < 256; ++x) ramp.at<cv::Vec3b>(0, x) = cv::Vec3b::all(x);
  std::vector<int> levels;
  for (const int value : {4, 16, 63}) {
    cv::Mat image = ramp.clone();
    posterize(image, {0, 0, 256, 1}, value, true);
    levels.push_back(distinctValues(image));
  }
  EXPECT_EQ(levels, (std::vector<int>{64, 16, 5}));
  const PanelText& label = panelLayout(kPanelThreshold).rows[0].label;
  EXPECT_NE(label.en.find("larger = fewer levels"), std::string::npos) << label.en;
  EXPECT_NE(label.de.find("größer = weniger Stufen"), std::string::npos) << label.de;
}

}  // namespace
}  // namespace zv
