// The placement panel of the workshop and the mask tools of "video".
#include "stages/placement_panel.h"

#include <gtest/gtest.h>

#include <memory>

#include "panels/hit_maps.h"
#include "platform/scripted_platform.h"
#include "stages/workshop_overlay.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {
namespace {

int rowMiddle(int r) {
  return 4 + 13 * (r - 1) + 5;
}

struct PlacementFixture {
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedPlatform platform;
  PlacementPanelContext context{panelRecords(*app), &platform};
  cv::Mat image{85, 780, CV_8UC3, cv::Scalar::all(255)};
  PlacementFixture() {
    app->options.RunMode = kWorkshop;
    app->input.FrameWidth = 320.0f;
    app->input.FrameHeight = 256.0f;
    app->input.FrameWidthInt = 320;
    app->input.FrameHeightInt = 256;
    buildHitMaps(panelRecords(*app));
    setPlacementStartValues(context);
  }
  void click(int x, int y) {
    onOverlayPanelMouse(kLeftDown, x, y, kFlagLeftButton, &context);
    onOverlayPanelMouse(kLeftUp, x, y, 0, &context);
  }
};

TEST(PlacementPanel, StartsUnshiftedAtFullSizeAndCommitsShiftsFromTheFrameSide) {
  PlacementFixture f;
  EXPECT_EQ(f.app->panels.OverlayShiftX, 0);
  EXPECT_EQ(f.app->panels.OverlayShiftY, 0);
  EXPECT_EQ(f.app->panels.OverlayScalePercent, 100);
  EXPECT_EQ(f.app->panels.OverlayOpacity, 12);
  EXPECT_EQ(f.context.rows.rows[2].knobX, 155);  // int(100 * 0.85333335 + 70)
  // Row 1 over 0 .. 6 * 320: column 70 is register 0, a shift of -320.
  f.click(70, rowMiddle(1));
  // Row 2 over 0 .. 6 * 256: column 582 is register 1536, a shift of 1280.
  f.click(582, rowMiddle(2));
  drawPlacementPanel(f.context, f.image);
  EXPECT_EQ(f.app->panels.OverlayShiftX, -320);
  EXPECT_EQ(f.app->panels.OverlayShiftY, 1280);
}

TEST(PlacementPanel, ScaleBelowFiveIsRaisedOnTheNextRedraw) {
  PlacementFixture f;
  f.click(71, rowMiddle(3));  // (71 - 70) * 600 / 512 = 1
  EXPECT_EQ(f.context.rows.rows[2].value, 1);
  drawPlacementPanel(f.context, f.image);
  EXPECT_EQ(f.app->panels.OverlayScalePercent, 5);
  EXPECT_EQ(f.context.rows.rows[2].knobX, 74);
}

TEST(PlacementPanel, BoxTogglesTheMaskValueAndTheIndicatorsShowIt) {
  PlacementFixture f;
  drawPlacementPanel(f.context, f.image);
  EXPECT_EQ(f.image.at<cv::Vec3b>(45, 12), cv::Vec3b(180, 180, 180));
  // The brush square of half size 12: rows 38 to 61, columns 719 to 742.
  EXPECT_EQ(f.image.at<cv::Vec3b>(38, 719), cv::Vec3b(220, 220, 220));
  EXPECT_EQ(f.image.at<cv::Vec3b>(61, 742), cv::Vec3b(220, 220, 220));
  EXPECT_EQ(f.image.at<cv::Vec3b>(62, 742), cv::Vec3b(255, 255, 255));
  f.click(12, 45);
  EXPECT_EQ(f.app->panels.MaskPaintValue, 1);
  drawPlacementPanel(f.context, f.image);
  EXPECT_EQ(f.image.at<cv::Vec3b>(45, 12), cv::Vec3b(0, 0, 255));
  f.click(12, 45);
  EXPECT_EQ(f.app->panels.MaskPaintValue, 0);
}

// "video" shows 640 x 512; the frame here is 320 x 256, so the tools land at
// half the shown coordinates. A rectangle drawn right to left fills the same
// cells; the brush at the frame's corner fills only the inside part.
TEST(MaskTools, RectangleAndBrushPaintTheFrameCellsUnderThePointer) {
  PlacementFixture f;
  AppState& app = *f.app;
  app.options.SecondVideoOn = app.options.WorkshopOverlayPanelOn = 1;
  startOverlayTools(f.context);
  ASSERT_EQ(app.storage.OverlayMask.size(), cv::Size(320, 256));
  EXPECT_EQ(cv::countNonZero(app.storage.OverlayMask), 320 * 256);
  VideoPointerContext video{panelRecords(app), nullptr};
  auto pointer = [&](int event, int x, int y, int flags) {
    onWorkshopVideoPointer(event, x, y, flags, &video);
  };

  pointer(kRightDown, 200, 100, kFlagRightButton);  // frame cells 20..100 x 10..50
  applyMaskTools(panelRecords(app));
  EXPECT_EQ(cv::countNonZero(app.storage.OverlayMask), 320 * 256);  // one corner only
  pointer(kRightDown, 40, 20, kFlagRightButton);
  applyMaskTools(panelRecords(app));
  EXPECT_EQ(cv::countNonZero(app.storage.OverlayMask), 320 * 256 - 81 * 41);
  EXPECT_EQ(app.storage.OverlayMask.at<uchar>(10, 20), 0);
  EXPECT_EQ(app.storage.OverlayMask.at<uchar>(50, 100), 0);
  EXPECT_EQ(app.storage.OverlayMask.at<uchar>(51, 100), 1);
  EXPECT_EQ(app.interaction.ClickRect.right, -1);
  EXPECT_EQ(app.interaction.ClickRectState, 0);

  app.panels.OverlayOpacity = 3;
  pointer(kLeftDown, 639, 511, kFlagLeftButton);
  applyMaskTools(panelRecords(app));  // a press alone paints nothing
  EXPECT_EQ(cv::countNonZero(app.storage.OverlayMask), 320 * 256 - 81 * 41);
  pointer(kMouseMove, 639, 511, kFlagLeftButton);  // frame cell (319, 255)
  applyMaskTools(panelRecords(app));
  EXPECT_EQ(cv::countNonZero(app.storage.OverlayMask), 320 * 256 - 81 * 41 - 4 * 4);
  EXPECT_EQ(video.shownPointer, cv::Point(639, 511));

  app.panels.MaskPaintValue = 1;  // the brush closes the corner again
  applyMaskTools(panelRecords(app));
  pointer(kLeftUp, 639, 511, 0);
  pointer(kMouseMove, 42, 22, 0);  // button up: nothing painted
  applyMaskTools(panelRecords(app));
  EXPECT_EQ(cv::countNonZero(app.storage.OverlayMask), 320 * 256 - 81 * 41);
}

}  // namespace
}  // namespace zv
