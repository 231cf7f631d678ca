// The panel bitmaps the build writes: every one in both languages, of its
// layout's size, with its buttons and boxes painted exactly on their areas.
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include "panels/hit_maps.h"
#include "panels/panel_layout.h"

namespace zv {
namespace {

// Builds the data-directory path of one panel bitmap. The German file is the same name with a "d"
// prefix, so both languages share one table of names.
std::string bitmapPath(int image, bool german) {
  return std::string(ZV_DATA_DIR) + "/images/" + (german ? "d" : "") + kPanelImageNames[image];
}

// Integer mean of the three channels of the pixel at column x, row y; at() takes the row first. A
// pixel of (30, 60, 90) gives 60.
int brightness(const cv::Mat& image, int x, int y) {
  const cv::Vec3b p = image.at<cv::Vec3b>(y, x);
  return (p[0] + p[1] + p[2]) / 3;
}

// Only these kinds are checked for an outline by expectControlsOnTheirAreas; controls of any other
// kind are skipped.
bool outlined(ControlKind kind) {
  return kind == ControlKind::kButton || kind == ControlKind::kCheckBox ||
         kind == ControlKind::kMinus || kind == ControlKind::kPlus ||
         kind == ControlKind::kArrowUp || kind == ControlKind::kArrowDown;
}

// The control's outline lies on its area's first and last columns, and the
// columns just outside are panel background.
void expectOnItsArea(const cv::Mat& image, const PanelArea& a, const std::string& what) {
  // Samples a single row, the area's vertical middle: for y0 = 20 and y1 = 30 that is row 25. An
  // outline shifted by one pixel fails either the dark test (below 160) or the bright test (above
  // 200).
  const int y = (a.y0 + a.y1) / 2;
  EXPECT_LT(brightness(image, a.x0, y), 160) << what;
  EXPECT_LT(brightness(image, a.x1, y), 160) << what;
  EXPECT_GT(brightness(image, a.x0 - 1, y), 200) << what;
  EXPECT_GT(brightness(image, a.x1 + 1, y), 200) << what;
}

// Checks each row's minus and plus boxes, placed from the row geometry and 10 pixels high from
// rowTop, and then every outlined control in the layout's list. Row numbers in the messages count
// from 1.
void expectControlsOnTheirAreas(const cv::Mat& image, const PanelLayout& layout,
                                const std::string& name) {
  for (int i = 0; i < static_cast<int>(layout.rows.size()); ++i) {
    const RowGeometry& g = layout.geometry(i);
    const int top = rowTop(i);
    expectOnItsArea(image, {g.minusLeft, top, g.minusRight, top + 10},
                    name + " minus " + std::to_string(i + 1));
    expectOnItsArea(image, {g.plusLeft, top, g.plusRight, top + 10},
                    name + " plus " + std::to_string(i + 1));
  }
  for (const PanelControl& c : layout.controls)
    if (outlined(c.kind)) expectOnItsArea(image, c.area, name + " control " + std::to_string(c.id));
}

// Layout i must report image i. IMREAD_UNCHANGED keeps the stored channel count, so the CV_8UC3
// check sees the file's own format.
TEST(PanelBitmaps, EveryPanelExistsInBothLanguagesAtItsLayoutSize) {
  for (int i = 0; i < kPanelImageCount; ++i) {
    const PanelLayout& layout = panelLayout(static_cast<PanelImage>(i));
    ASSERT_EQ(layout.image, i) << kPanelImageNames[i] << " has no layout";
    const cv::Mat english = cv::imread(bitmapPath(i, false), cv::IMREAD_UNCHANGED);
    const cv::Mat german = cv::imread(bitmapPath(i, true), cv::IMREAD_UNCHANGED);
    ASSERT_FALSE(english.empty()) << bitmapPath(i, false);
    ASSERT_FALSE(german.empty()) << bitmapPath(i, true);
    EXPECT_EQ(english.type(), CV_8UC3) << kPanelImageNames[i];
    EXPECT_EQ(english.size(), cv::Size(layout.width, layout.height)) << kPanelImageNames[i];
    EXPECT_EQ(german.size(), english.size()) << kPanelImageNames[i];
    // The comparison yields a three-channel mask. reshape(1) makes it single-channel as
    // countNonZero needs, so any differing byte counts.
    EXPECT_GT(cv::countNonZero(cv::Mat(english != german).reshape(1)), 0)
        << kPanelImageNames[i] << " has the same words in both languages";
  }
}

// Coordinates are inclusive pixel indices, so the largest right and bottom over row boxes and
// controls must be strictly below the layout's width and height.
TEST(PanelBitmaps, EachBitmapHoldsEveryHitAreaOfItsLayout) {
  for (int i = 0; i < kPanelImageCount; ++i) {
    const PanelLayout& layout = panelLayout(static_cast<PanelImage>(i));
    int right = 0, bottom = 0;
    for (int r = 0; r < static_cast<int>(layout.rows.size()); ++r) {
      right = std::max(right, layout.geometry(r).plusRight);
      bottom = std::max(bottom, rowTop(r) + 10);
    }
    for (const PanelControl& c : layout.controls) {
      right = std::max(right, c.area.x1);
      bottom = std::max(bottom, c.area.y1);
    }
    EXPECT_LT(right, layout.width) << kPanelImageNames[i];
    EXPECT_LT(bottom, layout.height) << kPanelImageNames[i];
  }
}

TEST(PanelBitmaps, ColorPanelsHoldTheAreasTheirOptionsEnable) {
  // color.bmp carries the emphasis buttons, color2.bmp the colorize buttons and
  // the grey-limit slider, color3.bmp every area of the second colour mode.
  const std::pair<PanelImage, std::vector<int>> panels[] = {
      {kPanelColor, {24, 25, 26, 27, 28}},
      {kPanelColor2, {13, 14, 15, 29, 30, 31, 32}},
      {kPanelColor3, {13, 14, 15, 16, 19, 20, 21, 22, 23, 33, 34, 35, 36, 37, 38, 39, 40}},
  };
  for (const auto& [image, ids] : panels)
    for (int id : ids) {
      bool painted = false;
      for (const PanelControl& c : panelLayout(image).controls) painted |= c.id == id;
      EXPECT_TRUE(painted) << kPanelImageNames[image] << " lacks area " << id;
    }
}

TEST(PanelBitmaps, ButtonsAndBoxesArePaintedExactlyOnTheirAreas) {
  for (int i = 0; i < kPanelImageCount; ++i)
    for (bool german : {false, true}) {
      // IMREAD_COLOR converts any stored format to three 8-bit channels, which keeps the Vec3b
      // reads in brightness valid.
      const cv::Mat image = cv::imread(bitmapPath(i, german), cv::IMREAD_COLOR);
      ASSERT_FALSE(image.empty());
      expectControlsOnTheirAreas(image, panelLayout(static_cast<PanelImage>(i)),
                                 std::string(german ? "d" : "") + kPanelImageNames[i]);
    }
}

// At row 9 the panel must be black at x = 48, 112, …, 560, nine points 64 apart. The temporary
// copy must match it byte for byte.
TEST(PanelBitmaps, FramesPanelCarriesTheBlackLineItsMarksArePaintedOn) {
  const cv::Mat frame = cv::imread(bitmapPath(kPanelFrame, false), cv::IMREAD_COLOR);
  const cv::Mat clean = cv::imread(bitmapPath(kPanelFrameTmp, false), cv::IMREAD_COLOR);
  ASSERT_FALSE(frame.empty());
  for (int x = 48; x <= 560; x += 64) EXPECT_EQ(frame.at<cv::Vec3b>(9, x), cv::Vec3b(0, 0, 0));
  EXPECT_EQ(cv::countNonZero(cv::Mat(frame != clean).reshape(1)), 0);
}

}  // namespace
}  // namespace zv
