// The workshop's filter panels driven through their pointer callbacks.
#include "panels/filter_panels.h"

#include <gtest/gtest.h>

#include <memory>

#include "panels/hit_maps.h"
#include "panels/panel_context.h"
#include "platform/scripted_platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {
namespace {

int rowMiddle(int r) {
  return 4 + 13 * (r - 1) + 5;
}

struct Workshop {
  Workshop() {
    app->options.RunMode = kWorkshop;
    app->input.FrameWidth = 320;
    app->input.FrameHeight = 240;
    buildHitMaps(panelRecords(*app));
    setFilterRegionStartValues(panelRecords(*app));
    setFilterPageStartValues(panelRecords(*app));
  }
  void press(MouseCallback callback, int x, int y) {
    callback(kLeftDown, x, y, kFlagLeftButton, &context);
    callback(kLeftUp, x, y, 0, &context);
  }
  void redraw() {
    cv::Mat page(345, 920, CV_8UC3), regions(300, 1004, CV_8UC3);
    if (app->interaction.FilterPage == 1)
      drawFilterPage1(panelRecords(*app), page);
    else
      drawFilterPage2(panelRecords(*app), page);
    drawRegionPanel(panelRecords(*app), regions);
  }
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedPlatform platform;
  PanelContext context{panelRecords(*app), &platform};
};

TEST(FilterPanels, StartValuesAndTheirKnobs) {
  Workshop w;
  const AppState& a = *w.app;
  EXPECT_EQ(a.panels.FilterSlots[0].level, 1);
  EXPECT_EQ(a.panels.ReliefAngle, 10);
  EXPECT_EQ(a.panels.ReliefTilt, 100);
  EXPECT_EQ(a.panels.FilterSlots[31].level, 150);  // 320 * 0.5 - 10
  EXPECT_EQ(a.panels.FilterSlots[32].level, 110);
  EXPECT_EQ(a.panels.FilterSlots[38].level, 100);
  EXPECT_EQ(a.panels.FilterSlots[39].level, 120);
  EXPECT_EQ(a.interaction.FilterPage1Group.rows[22].knobX, 70 + 10 * 512 / 90);
  for (const FilterSlot& s : a.panels.FilterSlots) {
    EXPECT_EQ(s.regionRight, 320);
    EXPECT_EQ(s.regionBottom, 240);
  }
  EXPECT_EQ(a.interaction.RegionSliders[5][2].knobX, 575 + 132);  // right at the frame's width
}

// Order buttons: down at 677..697, up at 699..719.
TEST(FilterPanels, OrderButtonsSwapNeighboursWithinTheirLimits) {
  struct Case {
    const char* name;
    int page, row, x;
    int startOrder;  // given to the slot of the row first, by swaps
    int expectedOrder;
  };
  const Case cases[] = {
      {"page 1 earlier", 1, 5, 680, 5, 4},
      {"page 1 earlier stops at 1", 1, 1, 680, 1, 1},
      {"page 1 later", 1, 5, 700, 5, 6},
      {"page 1 later stops at 39", 1, 20, 700, 39, 39},
      {"page 2 later reaches 40", 2, 20, 700, 39, 40},
      {"page 2 later stops at 40", 2, 20, 700, 40, 40},
  };
  for (const Case& c : cases) {
    Workshop w;
    AppState& a = *w.app;
    a.interaction.FilterPage = c.page;
    const int slot = (c.page == 2 ? 20 : 0) + c.row;
    while (a.panels.FilterSlots[slot - 1].order < c.startOrder)
      moveSlotLater(a.panels.FilterSlots, slot, 40);
    while (a.panels.FilterSlots[slot - 1].order > c.startOrder)
      moveSlotEarlier(a.panels.FilterSlots, slot);
    w.press(c.page == 2 ? onFilterPage2Mouse : onFilterPage1Mouse, c.x, rowMiddle(c.row));
    EXPECT_EQ(a.panels.FilterSlots[slot - 1].order, c.expectedOrder) << c.name;
    std::vector<int> seen(41, 0);
    for (const FilterSlot& s : a.panels.FilterSlots) ++seen[s.order];
    for (int k = 1; k <= 40; ++k) EXPECT_EQ(seen[k], 1) << c.name << " order " << k;
  }
}

TEST(FilterPanels, HeldOrderButtonRepeatsOnEveryMove) {
  Workshop w;
  AppState& a = *w.app;
  const int y = rowMiddle(10);
  onFilterPage1Mouse(kMouseMove, 705, y, kFlagLeftButton, &w.context);
  onFilterPage1Mouse(kMouseMove, 706, y + 30, kFlagLeftButton, &w.context);  // row ignored
  onFilterPage1Mouse(kMouseMove, 650, y, kFlagLeftButton, &w.context);       // off the button
  onFilterPage1Mouse(kLeftUp, 650, y, 0, &w.context);
  EXPECT_EQ(a.panels.FilterSlots[9].order, 12);
  EXPECT_EQ(a.interaction.DragState, 0);
}

TEST(FilterPanels, ReliefModeCyclesAndPlaysItsSound) {
  Workshop w;
  AppState& a = *w.app;
  a.options.ReliefMode = 4;
  w.press(onFilterPage1Mouse, 690, 330);
  EXPECT_EQ(a.options.ReliefMode, 0);
  w.press(onFilterPage1Mouse, 690, 330);
  EXPECT_EQ(a.options.ReliefMode, 1);
  w.press(onFilterPage1Mouse, 720, 330);
  EXPECT_EQ(a.panels.ReliefInvert, 1);
  EXPECT_EQ(w.platform.sounds, (std::vector<std::string>{"am5.wav", "am5.wav", "am2.wav"}));
}

TEST(FilterPanels, MemoryToleranceScale) {
  struct Case {
    int x, y, start, expected;
  };
  const Case cases[] = {{843, 269, 7, 255}, {843, 191, 7, 0}, {843, 230, 0, 127},
                        {820, 220, 0, 0},   {820, 220, 5, 4}, {820, 232, 255, 255},
                        {820, 232, 9, 10},  {900, 230, 9, 9}};
  for (const Case& c : cases) {
    Workshop w;
    w.app->interaction.FilterPage = 2;
    w.app->panels.MemoryTolerance = c.start;
    w.press(onFilterPage2Mouse, c.x, c.y);
    EXPECT_EQ(w.app->panels.MemoryTolerance, c.expected)
        << c.x << "," << c.y << " from " << c.start;
  }
  EXPECT_EQ(memoryToleranceKnobRow(255), 269);
  EXPECT_EQ(memoryToleranceKnobRow(0), 191);
}

TEST(FilterPanels, SecondPageSwitchesAndRadioGroups) {
  Workshop w;
  AppState& a = *w.app;
  a.interaction.FilterPage = 2;
  struct Click {
    int x, y;
  };
  for (const Click c : {Click{885, 265}, Click{900, 221}, Click{817, 20}, Click{868, 64},
                        Click{780, 222}, Click{800, 244}, Click{127, 269}, Click{805, 200}})
    w.press(onFilterPage2Mouse, c.x, c.y);
  EXPECT_EQ(a.panels.MemoryRule, 6);
  EXPECT_EQ(a.panels.TrailRule, 2);
  EXPECT_EQ(a.panels.GraphCurveOn[0], 1);
  EXPECT_EQ(a.panels.GraphCurveOn[16], 1);
  EXPECT_EQ(a.panels.EdgeColorMode, 1);
  EXPECT_EQ(a.panels.ThresholdChannel, 3);
  EXPECT_EQ(a.panels.LensOn, 1);
  EXPECT_EQ(a.panels.TrailFadeOn, 0);  // starts on
}

// The loop redraws between events; each redraw commits the page shown.
TEST(FilterPanels, PagesKeepTheirValuesAndSettings2FollowsThePage) {
  Workshop w;
  AppState& a = *w.app;
  struct Press {
    MouseCallback callback;
    int x, y;
  };
  const Press presses[] = {
      {onFilterPage1Mouse, 70 + 256, rowMiddle(3)},  // slot 3: 256 * 511 / 512 = 255
      {onRegionPanelMouse, 68 + 66, rowMiddle(3)},   // slot 3 left: 160
      {onFilterPage1Mouse, 770, 60},                 // to page 2
      {onFilterPage2Mouse, 582, rowMiddle(7)},       // slot 27 at 10000
      {onRegionPanelMouse, 68 + 66, rowMiddle(7)},   // slot 27 left: 160
      {onFilterPage2Mouse, 770, 60},                 // back to page 1
  };
  for (const Press& p : presses) {
    w.press(p.callback, p.x, p.y);
    w.redraw();
  }
  EXPECT_EQ(a.interaction.FilterPage, 1);
  EXPECT_EQ(a.panels.FilterSlots[2].level, 255);
  EXPECT_EQ(a.panels.FilterSlots[26].level, 10000);
  EXPECT_EQ(a.panels.FilterSlots[2].regionLeft, 160);
  EXPECT_EQ(a.panels.FilterSlots[26].regionLeft, 160);
  EXPECT_EQ(a.panels.FilterSlots[6].regionLeft, 0);  // page 1's row 7 untouched
  EXPECT_EQ(a.interaction.FilterPage1Group.rows[2].value, 255);
}

// A rectangle whose left lies past its right is taken as it is; the
// pipeline then processes nothing in it.
TEST(FilterPanels, RegionLeftPastRightIsAccepted) {
  Workshop w;
  AppState& a = *w.app;
  w.press(onRegionPanelMouse, 200, rowMiddle(4));  // left at the frame's width
  w.press(onRegionPanelMouse, 575, rowMiddle(4));  // right at 0
  for (int i = 0; i < 3; ++i) w.press(onRegionPanelMouse, 747, rowMiddle(4));  // right + 3
  w.redraw();
  EXPECT_EQ(a.panels.FilterSlots[3].regionLeft, 320);
  EXPECT_EQ(a.panels.FilterSlots[3].regionRight, 3);
  EXPECT_EQ(a.interaction.RegionSliders[3][2].knobX, 575 + 3 * 132 / 320);
}

}  // namespace
}  // namespace zv
