/*
 * Feeds the video window's pointer callback scripted events on a 320 by 240 frame and checks what
 * it leaves in the interaction and tracking state. The checks cover the two-click rectangle and
 * how each run mode rounds it, the binocular preview, the target and move points, the colour tools
 * chosen with Ctrl, strokes marked into GridA, and the Alt right-drag that empties them. The
 * callback receives the PanelContext as its user pointer, and through panelRecords the context
 * reads and writes the fixture's AppState.
 */
#include "panels/video_pointer.h"

#include <gtest/gtest.h>

#include <memory>

#include "panels/panel_context.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {
namespace {

class VideoPointer : public ::testing::Test {
 protected:
  // A 320 by 240 frame makes column 320 the first one outside it.
  VideoPointer() {
    app->input.FrameWidth = 320;
    app->input.FrameHeight = 240;
  }
  // Calls the callback as a window would, with the event, position, flags and the context as user
  // pointer.
  void send(int event, int x, int y, int flags = 0) {
    onVideoPointer(event, x, y, flags, &context);
  }
  void leftClick(int x, int y) { send(kLeftDown, x, y, kFlagLeftButton); }
  void expectRect(int left, int top, int right, int bottom) {
    EXPECT_EQ(app->interaction.ClickRect.left, left);
    EXPECT_EQ(app->interaction.ClickRect.top, top);
    EXPECT_EQ(app->interaction.ClickRect.right, right);
    EXPECT_EQ(app->interaction.ClickRect.bottom, bottom);
  }

  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  // Declared after app, so app already exists when the context is built from it.
  PanelContext context{panelRecords(*app), nullptr};
};

// Each case starts with no rectangle and the effect area fixed; the first click must start the
// rectangle and release the area, the second must finish it. Tracking modes drop a pixel from odd
// sides: (10,20) to (31,45) is 21 by 25, kept as 20 by 24, so right 30 and bottom 44. Clicks given
// right-to-left are ordered first, so (50,60) then (19,29) gives 31 by 31, trimmed to right 49 and
// bottom 59. The stabilization mode keeps odd sizes.
TEST_F(VideoPointer, TwoLeftClicksGiveANormalisedRectangle) {
  struct Case {
    const char* name;
    int runMode;
    cv::Point first, second;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {"even sizes stay", kThresholdTracking, {10, 20}, {30, 44}, 10, 20, 30, 44},
      {"odd sizes lose a pixel at the right and bottom",
       kTemplateTracking,
       {10, 20},
       {31, 45},
       10,
       20,
       30,
       44},
      {"second click left of and above the first",
       kThresholdTracking,
       {50, 60},
       {10, 20},
       10,
       20,
       50,
       60},
      {"swapped and odd", kMultiPointTracking, {50, 60}, {19, 29}, 19, 29, 49, 59},
      {"odd sizes kept in the stabilization modes",
       kStabilizationReference,
       {10, 20},
       {31, 45},
       10,
       20,
       31,
       45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->options.RunMode = c.runMode;
    app->interaction.ClickRectState = 0;
    app->interaction.EffectAreaFixed = 1;
    leftClick(c.first.x, c.first.y);
    EXPECT_EQ(app->interaction.ClickRectState, 1);
    EXPECT_EQ(app->interaction.EffectAreaFixed, 0);
    leftClick(c.second.x, c.second.y);
    EXPECT_EQ(app->interaction.ClickRectState, 2);
    expectRect(c.left, c.top, c.right, c.bottom);
  }
}

// In the binocular magnify mode a move after the first click stretches the rectangle's right side
// to the pointer and turns the preview on when far enough, as at 50 pixels across, and off again
// at 5. A third click starts over at its own point with right at -1, the preview off and the
// effect area released.
TEST_F(VideoPointer, AThirdClickStartsANewRectangle) {
  app->options.RunMode = kTemplateTracking;
  app->options.MagnifyMode = kMagnifyBinocular;
  leftClick(10, 10);
  send(kMouseMove, 60, 40);  // far enough for the binocular preview
  EXPECT_EQ(app->interaction.MagnifierPreviewOn, 1);
  EXPECT_EQ(app->interaction.ClickRect.right, 60);
  send(kMouseMove, 15, 40);
  EXPECT_EQ(app->interaction.MagnifierPreviewOn, 0);
  leftClick(60, 40);
  app->interaction.EffectAreaFixed = 1;
  leftClick(100, 90);
  EXPECT_EQ(app->interaction.ClickRectState, 1);
  EXPECT_EQ(app->interaction.MagnifierPreviewOn, 0);
  EXPECT_EQ(app->interaction.EffectAreaFixed, 0);
  expectRect(100, 90, -1, 40);
}

// In the workshop mode left clicks leave the rectangle alone; two right clicks build it, ordered
// as in the other modes, and set no target point.
TEST_F(VideoPointer, LeftClicksInTheWorkshopLeaveTheRectangleAndTheRightButtonBuildsIt) {
  app->options.RunMode = kWorkshop;
  leftClick(10, 10);
  EXPECT_EQ(app->interaction.ClickRectState, 0);
  send(kRightDown, 80, 70, kFlagRightButton);
  send(kRightDown, 20, 30, kFlagRightButton);
  EXPECT_EQ(app->interaction.ClickRectState, 1);  // the workshop takes the rectangle from here
  expectRect(20, 30, 80, 70);
  EXPECT_EQ(app->tracking.TargetPointSet, 0);
}

// Ctrl with the right button picks colorize tool 1 and leaves the target point unset, with
// CtrlRightHeld back at 0 afterwards; a plain right click records the target point.
TEST_F(VideoPointer, RightClickSetsTheTargetPointUnlessCtrlChoosesAColorTool) {
  app->options.RunMode = kTemplateTracking;
  send(kRightDown, 70, 80, kFlagRightButton | kFlagCtrl);
  EXPECT_EQ(app->interaction.ColorizeTool, 1);
  EXPECT_EQ(app->tracking.TargetPointSet, 0);
  EXPECT_EQ(app->interaction.CtrlRightHeld, 0);
  app->interaction.ColorizeTool = 0;
  send(kRightDown, 70, 80, kFlagRightButton);
  EXPECT_EQ(app->tracking.TargetPoint, cv::Point(70, 80));
  EXPECT_EQ(app->tracking.TargetPointSet, 1);
}

// Ctrl with the left button records the move point and still counts as the second corner; in the
// second colour mode it picks colorize tool 4.
TEST_F(VideoPointer, CtrlLeftClickRecordsTheMovePointAndStillAdvancesTheRectangle) {
  app->options.RunMode = kThresholdTracking;
  leftClick(5, 5);
  send(kLeftDown, 40, 30, kFlagLeftButton | kFlagCtrl);
  EXPECT_EQ(app->interaction.MoveClickSet, 1);
  EXPECT_EQ(app->interaction.MoveClickPoint, cv::Point(40, 30));
  EXPECT_EQ(app->interaction.ClickRectState, 2);

  app->options.RunMode = kSecondColorMode;
  send(kLeftDown, 40, 30, kFlagLeftButton | kFlagCtrl);
  EXPECT_EQ(app->interaction.ColorizeTool, 4);
}

// Without a drag, a move outside the frame gives (0,0). While dragging with the left button in the
// second colour mode, such a move keeps the last point inside, (33,40). Releasing ends the drag
// and sets LeftReleased to 2.
TEST_F(VideoPointer, AMoveOutsideTheFrameGivesTheLastStrokePoint) {
  send(kMouseMove, 100, 50);
  EXPECT_EQ(app->interaction.PointerPos, cv::Point(100, 50));
  send(kMouseMove, 320, 50);  // one past the last column
  EXPECT_EQ(app->interaction.PointerPos, cv::Point(0, 0));
  app->options.RunMode = kSecondColorMode;
  send(kLeftDown, 30, 40, kFlagLeftButton);
  send(kMouseMove, 33, 40, kFlagLeftButton);
  send(kMouseMove, -5, 500, kFlagLeftButton);
  EXPECT_EQ(app->interaction.PointerPos, cv::Point(33, 40));
  EXPECT_EQ(app->interaction.LeftDragging, 1);
  send(kLeftUp, -5, 500);
  EXPECT_EQ(app->interaction.LeftDragging, 0);
  EXPECT_EQ(app->interaction.LeftReleased, 2);
}

// A left drag from (30,40) to (32,42) marks its segment into GridA as row, column pairs, leaves
// the cell holding 5 alone, and moves the stroke start to the end point for the next segment. Alt
// with the right button then empties the list on the first right-drag move only. The latch holds
// until the right button comes up, which clears it and AltRightHeld.
TEST_F(VideoPointer, StrokesMarkTheGridAndAltRightDragEmptiesTheListOncePerPress) {
  app->options.RunMode = kSecondColorMode;
  app->storage.GridA[41 * kGridSide + 31] = 5;  // a cell that belongs to something else
  send(kLeftDown, 30, 40, kFlagLeftButton);
  send(kMouseMove, 32, 42, kFlagLeftButton);
  EXPECT_EQ(app->interaction.StrokePoints, (std::vector<int>{40, 30, 41, 30, 42, 31}));
  EXPECT_EQ(app->storage.GridA[40 * kGridSide + 30], -3);
  EXPECT_EQ(app->storage.GridA[41 * kGridSide + 31], 5);
  EXPECT_EQ(app->interaction.StrokeStart, cv::Point(32, 42));

  send(kRightDown, 32, 42, kFlagRightButton | kFlagAlt);
  send(kMouseMove, 33, 42, kFlagRightButton);
  EXPECT_TRUE(app->interaction.StrokePoints.empty());
  app->interaction.StrokePoints = {1, 2};
  send(kMouseMove, 34, 42, kFlagRightButton);
  EXPECT_EQ(app->interaction.StrokePoints.size(), 2u);  // latched until the button comes up
  send(kRightUp, 34, 42);
  EXPECT_EQ(app->interaction.AltRightHeld, 0);
  EXPECT_EQ(app->interaction.ClearLatch, 0);
}

// The minimal click callback ignores moves and records only a left-button press as the picked
// point.
TEST_F(VideoPointer, MinimalCallbackRecordsLeftClicksOnly) {
  onVideoClick(kMouseMove, 5, 6, 0, &context);
  EXPECT_EQ(app->interaction.PickedPointSet, 0);
  onVideoClick(kLeftDown, 7, 8, kFlagLeftButton, &context);
  EXPECT_EQ(app->interaction.PickedPointSet, 1);
  EXPECT_EQ(app->interaction.PickedPoint, cv::Point(7, 8));
}

}  // namespace
}  // namespace zv
