// The drag machine through the real callbacks of the settings and template
// panels.
#include <gtest/gtest.h>

#include <memory>

#include "panels/hit_maps.h"
#include "panels/panel_context.h"
#include "panels/panel_maxima.h"
#include "panels/panel_mouse.h"
#include "platform/scripted_platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {
namespace {

// A 640x480 frame feeds the maxima of rows that depend on the frame size, such as template
// tracking's 639 and 479, so the frame size must be set before any maxima are computed.
class PanelDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    app->options.RunMode = kThresholdTracking;  // rows 1-6 up to 256
    app->input.FrameWidth = 640;
    app->input.FrameHeight = 480;
    buildHitMaps(panelRecords(*app));
  }
  void settings(int event, int x, int y, int flags = 0) {
    onSettingsPanelMouse(event, x, y, flags, &context);
  }
  // Rows are numbered from 1 as in the panel, and SettingsGroup.rows is indexed from 0.
  SliderRow& row(int r) { return app->interaction.SettingsGroup.rows[r - 1]; }

  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedPlatform platform;
  PanelContext context{panelRecords(*app), &platform};
};

// The first held move over plus both starts drag state 3 and steps, 0 to 1. Later moves step only
// while x stays in the plus column, whatever the row or y, which gives 3 after the second and
// fourth moves. The knob is at 70 + 3 * 512 / 256 = 76.
TEST_F(PanelDrag, HeldPlusRepeatsOnlyWhileThePointerStaysInItsColumns) {
  settings(kMouseMove, 620, 8, kFlagLeftButton);  // plus of row 1
  EXPECT_EQ(app->interaction.DragState, 3);
  EXPECT_EQ(row(1).value, 1);
  settings(kMouseMove, 620, 60, kFlagLeftButton);   // plus column of row 5: still row 1
  settings(kMouseMove, 600, 8, kFlagLeftButton);    // minus column: no step either way
  settings(kMouseMove, 625, 300, kFlagLeftButton);  // below the panel
  EXPECT_EQ(row(1).value, 3);
  EXPECT_EQ(row(1).knobX, 76);
  EXPECT_EQ(row(5).value, 0);
  settings(kLeftUp, -20, -20);
  EXPECT_EQ(app->interaction.DragState, 0);
  settings(kMouseMove, 625, 8);
  EXPECT_EQ(row(1).value, 3);
}

// At value 0 minus cannot step, so no drag starts. From value 2 (knob 70 + 2 * 2 = 74) the first
// move steps to 1 and enters state 8, and a later move in the minus column, even below the panel,
// steps to 0 and the drag stays.
TEST_F(PanelDrag, HeldMinusStartsOnlyWhenItStepsAndStopsAtZero) {
  settings(kMouseMove, 600, 30, kFlagLeftButton);  // minus of row 3 at value 0
  EXPECT_EQ(app->interaction.DragState, 0);
  settings(kLeftUp, 600, 30);
  row(3) = {2, 256, 74};
  settings(kMouseMove, 600, 30, kFlagLeftButton);
  EXPECT_EQ(app->interaction.DragState, 8);
  EXPECT_EQ(row(3).value, 1);
  settings(kMouseMove, 620, 30, kFlagLeftButton);  // plus column: no step either way
  EXPECT_EQ(row(3).value, 1);
  settings(kMouseMove, 595, 150, kFlagLeftButton);
  settings(kMouseMove, 595, 5, kFlagLeftButton);
  EXPECT_EQ(row(3).value, 0);
  EXPECT_EQ(row(3).knobX, 70);
  EXPECT_EQ(app->interaction.DragState, 8);
}

// Column 200 on the track gives (200 - 70) * 256 / 512 = 65 and column 326 gives 128. Once the
// drag holds row 2, y is ignored, so row 3 never changes.
TEST_F(PanelDrag, KnobFollowsTheColumnOffThePanelAndReleaseAnywhereEndsTheDrag) {
  settings(kMouseMove, 200, 20, kFlagLeftButton);  // track of row 2
  EXPECT_EQ(app->interaction.DragState, 4);
  EXPECT_EQ(row(2).value, 65);
  EXPECT_EQ(row(2).knobX, 200);
  settings(kMouseMove, 326, 500, kFlagLeftButton);
  EXPECT_EQ(row(2).value, 128);
  EXPECT_EQ(row(2).knobX, 326);
  settings(kMouseMove, 700, 500, kFlagLeftButton);  // beyond the track: keeps the value
  EXPECT_EQ(row(2).value, 128);
  settings(kMouseMove, 70, -40, kFlagLeftButton);
  EXPECT_EQ(row(2).value, 0);
  EXPECT_EQ(row(3).value, 0);
  settings(kLeftUp, 900, 900);
  EXPECT_EQ(app->interaction.DragState, 0);
}

// A bare left-down acts once and never sets a drag state: the track click sets 128, plus gives 129
// and two minus presses give 127. A press on empty space leaves HitId at 0.
TEST_F(PanelDrag, PressActsOnceWithoutStartingADrag) {
  settings(kLeftDown, 326, 8, kFlagLeftButton);
  EXPECT_EQ(row(1).value, 128);
  settings(kLeftDown, 620, 8, kFlagLeftButton);
  EXPECT_EQ(row(1).value, 129);
  settings(kLeftDown, 600, 8, kFlagLeftButton);
  settings(kLeftDown, 600, 8, kFlagLeftButton);
  EXPECT_EQ(row(1).value, 127);
  EXPECT_EQ(app->interaction.DragState, 0);
  settings(kLeftDown, 5, 5, kFlagLeftButton);  // nothing there
  EXPECT_EQ(row(1).value, 127);
  EXPECT_EQ(app->interaction.HitId, 0);
}

TEST_F(PanelDrag, ARowWithAMaximumOfZeroStaysAtZeroWithItsKnobAtTheLeftEnd) {
  // Edge tracking leaves row 3 with maximum 0, so a plus press must keep it at 0 and place its
  // knob at 70 without dividing by zero. Clicking row 2's track end at 582 gives its maximum of
  // 2040.
  app->options.RunMode = kEdgeTracking;           // rows 1 and 2 only
  settings(kLeftDown, 400, 30, kFlagLeftButton);  // row 3
  settings(kLeftDown, 620, 30, kFlagLeftButton);
  EXPECT_EQ(row(3).value, 0);
  EXPECT_EQ(row(3).knobX, 70);
  settings(kLeftDown, 582, 17, kFlagLeftButton);
  EXPECT_EQ(row(2).value, 2040);
}

TEST_F(PanelDrag, MaximaFollowTheModeAndTheFrameSize) {
  struct Case {
    int runMode;
    std::vector<int> maxima;
  };
  // In template tracking, row 1's maximum 99 equals LastFrameIndex and rows 2 and 3 are frame
  // width and height minus one.
  app->input.LastFrameIndex = 99;
  app->interaction.ClickRect = {100, 50, 351, 200};
  const Case cases[] = {
      {kTemplateTracking, {99, 639, 479, 639, 479, 1000, 50, 20, 5, 640, 640, 500}},
      {kStabilizationReference, {319, 239, 20, 20, 900, 45, 30, 239, 45, 80, 100}},
      {kStabilizationZoomRotation, {319, 239, 50, 20, 900, 45, 30, 100, 45, 80, 1000}},
  };
  for (const Case& c : cases) {
    app->options.RunMode = c.runMode;
    refreshSettingsMaxima(panelRecords(*app));
    for (size_t i = 0; i < c.maxima.size(); ++i)
      EXPECT_EQ(row(int(i) + 1).max, c.maxima[i]) << "mode " << c.runMode << " row " << i + 1;
  }
  // With both slope options on in multi-point tracking, row 2's maximum comes from
  // MultiPointDistanceBound and row 4's equals the frame height.
  app->options.RunMode = kMultiPointTracking;
  app->options.SlopeMassOn = 1;
  app->options.SlopeMassExtraOn = 1;
  app->panels.MultiPointDistanceBound = 77;
  refreshSettingsMaxima(panelRecords(*app));
  EXPECT_EQ(row(2).max, 77);
  EXPECT_EQ(row(4).max, 480);
  EXPECT_EQ(row(7).max, 120);
}

TEST_F(PanelDrag, TemplatePanelWritesItsSettingsInSinglePrecision) {
  app->input.LastFrameIndex = 250;
  auto templateEvent = [&](int event, int x, int y, int flags) {
    onTemplatePanelMouse(event, x, y, flags, &context);
  };
  // Row 2's maximum is 639 here, so column 326 gives 256 * 639 / 512 = 319.5, truncated to 319,
  // and the knob is redrawn at 70 + 319 * 512 / 639 = 325.6, truncated to 325.
  templateEvent(kLeftDown, 326, 17, kFlagLeftButton);  // row 2, search area width
  EXPECT_EQ(app->tracking.SearchAreaWidth, 319);
  EXPECT_EQ(app->interaction.TemplateGroup.rows[1].knobX, 325);
  templateEvent(kLeftDown, 620, 17, kFlagLeftButton);
  EXPECT_EQ(app->tracking.SearchAreaWidth, 320);
  // The shifted first row ends at column 560, so it reaches LastFrameIndex 250 and starts drag
  // state 1.
  templateEvent(kMouseMove, 560, 9, kFlagLeftButton);  // end of the shifted frame track
  EXPECT_EQ(app->interaction.DragState, 1);
  EXPECT_EQ(app->tracking.CurrentFrame, 250);
  EXPECT_EQ(app->interaction.TemplateGroup.rows[0].knobX, 560);
  templateEvent(kLeftUp, 0, 0, 0);
  EXPECT_EQ(app->interaction.DragState, 0);
}

}  // namespace
}  // namespace zv
