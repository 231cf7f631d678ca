/*
 * Checks how the overlay colour key decides whether a pixel is left out, and how the mask brush
 * and rectangle paint into the overlay mask. The key tests feed hand-picked pixels through
 * `overlayKeyTest`, once from a filled-in key and once from the key that `overlayKeyOf` builds
 * from a run's options and panels. The mask tests start from `initialOverlayMask` and then count
 * open cells after each paint call. The rectangle and brush tests also check how shapes are cut at
 * the frame edge.
 */
#include "stages/overlay_settings.h"

#include <gtest/gtest.h>

#include "state/app_state.h"

namespace zv {
namespace {

// In mode 0 a pixel is excluded when each channel lies within its tolerance of the key or appears
// in that channel's list. So 101/149/199 passes with tolerance 1, green 152 fails, and 30 on the
// green list does not match blue. Mode 1 turns this round: the exact key is kept, and one channel
// off excludes the pixel unless that channel's list saves it.
TEST(OverlayKeyTest, ExcludesByColorTolerancesAndLists) {
  OverlayKey key;
  key.on = true;
  key.blue = 100;
  key.green = 150;
  key.red = 200;
  struct Case {
    const char* what;
    int listMode;
    int tolerance;
    std::vector<int> greenList;
    cv::Vec3b pixel;  // blue, green, red
    bool excluded;
  };
  const Case cases[] = {
      {"exact key, mode 0", 0, 0, {}, {100, 150, 200}, true},
      {"one off, tolerance 0", 0, 0, {}, {100, 151, 200}, false},
      {"one off within tolerance 1", 0, 1, {}, {101, 149, 199}, true},
      {"two off, tolerance 1", 0, 1, {}, {100, 152, 200}, false},
      {"green from the list", 0, 0, {7, 30}, {100, 30, 200}, true},
      {"list of another channel", 0, 0, {30}, {30, 150, 200}, false},
      {"exact key, mode 1", 1, 0, {}, {100, 150, 200}, false},
      {"one channel off, mode 1", 1, 0, {}, {100, 150, 0}, true},
      {"list saves the channel, mode 1", 1, 0, {9}, {100, 9, 200}, false},
  };
  for (const Case& c : cases) {
    key.listMode = c.listMode;
    key.toleranceBlue = key.toleranceGreen = key.toleranceRed = c.tolerance;
    key.listGreen = c.greenList;
    EXPECT_EQ(overlayKeyTest(key, c.pixel.val), c.excluded) << c.what;
  }
  // With the key switched off, even mode 1 and a black pixel far from every key channel give no
  // exclusion.
  key.on = false;
  key.listMode = 1;
  EXPECT_FALSE(overlayKeyTest(key, cv::Vec3b(0, 0, 0).val)) << "without the colour panel";
}

// `overlayKeyOf` takes the on flag from the options and the key colour and lists from the panels.
// Red 77 counts through the red list, while red 4 is neither the key nor listed.
TEST(OverlayKeyTest, TakesTheColorPanelFromTheRun) {
  auto app = std::make_unique<AppState>();
  app->options.WorkshopColorPanelOn = 1;
  app->panels.KeyBlue = 1;
  app->panels.KeyGreen = 2;
  app->panels.KeyRed = 3;
  app->panels.KeyListRed = {77};
  const OverlayKey key = overlayKeyOf(app->options, app->panels);
  EXPECT_TRUE(overlayKeyTest(key, cv::Vec3b(1, 2, 3).val));
  EXPECT_TRUE(overlayKeyTest(key, cv::Vec3b(1, 2, 77).val));
  EXPECT_FALSE(overlayKeyTest(key, cv::Vec3b(1, 2, 4).val));
}

// An untouched mask is all zero when the flag is false and all one when it is true. Painting value
// 0 over the inclusive rectangle of 10 columns by 4 rows closes 40 cells. Afterwards the
// rectangle's right is reset to -1 and the click state to 0.
TEST(OverlayMask, UntouchedClosesEverythingAndPaintingOpens) {
  EXPECT_EQ(cv::countNonZero(initialOverlayMask({40, 30}, false)), 0);
  cv::Mat mask = initialOverlayMask({40, 30}, true);
  EXPECT_EQ(cv::countNonZero(mask), 40 * 30);

  ClickRectangle rect{5, 6, 14, 9};  // columns 5..14, rows 6..9
  int state = 2;
  paintMaskRectangle(mask, rect, state, 0);
  EXPECT_EQ(cv::countNonZero(mask), 40 * 30 - 10 * 4);
  EXPECT_EQ(cv::countNonZero(mask(cv::Rect(5, 6, 10, 4))), 0);
  EXPECT_EQ(rect.right, -1);
  EXPECT_EQ(state, 0);

  // An incomplete or empty rectangle paints nothing but is still reset.
  for (ClickRectangle r : {ClickRectangle{5, 6, -1, 9}, ClickRectangle{5, 6, 5, 20}}) {
    // A right of -1 marks an unfinished rectangle, and right equal to left gives no width; neither
    // changes the count of open cells.
    int s = 1;
    paintMaskRectangle(mask, r, s, 0);
    EXPECT_EQ(cv::countNonZero(mask), 40 * 30 - 10 * 4);
  }
}

TEST(OverlayMask, BrushAndRectangleAreCutAtTheFrameEdge) {
  cv::Mat mask = initialOverlayMask({40, 30}, false);
  // Radius 3 around (1, 28) spans columns -2..4 and rows 25..31. The mask is 40 x 30, so this is
  // cut to columns 0..4 and rows 25..29, which is 25 cells. Radius 0 paints the single cell under
  // the point, raising the count to 26.
  paintMaskBrush(mask, {1, 28}, 3, 1);  // columns -2..4, rows 25..31
  EXPECT_EQ(cv::countNonZero(mask), 5 * 5);
  EXPECT_EQ(cv::countNonZero(mask(cv::Rect(0, 25, 5, 5))), 25);
  paintMaskBrush(mask, {20, 10}, 0, 1);
  EXPECT_EQ(mask.at<uchar>(10, 20), 1);
  EXPECT_EQ(cv::countNonZero(mask), 26);

  // Columns 35..60 are cut to 35..39 in a 40-wide mask, and rows 0..2 stay, so 5 x 3 = 15 cells
  // open.
  ClickRectangle rect{35, 0, 60, 2};
  int state = 2;
  paintMaskRectangle(mask, rect, state, 1);
  EXPECT_EQ(cv::countNonZero(mask), 26 + 5 * 3);
}

}  // namespace
}  // namespace zv
