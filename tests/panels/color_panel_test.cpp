// The colour panel through its callback: buttons with their sounds, the
// mini slider, which rows react, and the colour tool.
#include <gtest/gtest.h>

#include <memory>

#include "panels/hit_maps.h"
#include "panels/panel_context.h"
#include "panels/panel_mouse.h"
#include "platform/scripted_platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {
namespace {

// The panel state lives on the heap and is declared before the context, because the context's
// initialiser reads panelRecords(*app). The scripted platform records the sound of each button.
class ColorPanel : public ::testing::Test {
 protected:
  // The hit maps depend on the options, so they are rebuilt after every change to them; a press
  // before the rebuild would use the maps of the earlier options.
  void useOptions(int emphasize, int colorize) {
    app->options.RunMode = kTemplateTracking;
    app->options.EmphasizeOn = emphasize;
    app->options.ColorizeOn = colorize;
    app->input.FrameWidth = 320;
    app->input.FrameHeight = 240;
    buildHitMaps(panelRecords(*app));
  }
  void press(int x, int y) { onColorPanelMouse(kLeftDown, x, y, kFlagLeftButton, &context); }
  // This clicks the centre of the button's area, so an area from x 10 to 30 is pressed at x 20.
  void pressButton(int id) {
    const PanelArea a = colorPanelArea(id);
    press((a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2);
  }
  // Rows are numbered from 1 here, while the vector is indexed from 0.
  SliderRow& row(int r) { return app->interaction.ColorGroup.rows[r - 1]; }

  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedPlatform platform;
  PanelContext context{panelRecords(*app), &platform};
};

TEST_F(ColorPanel, AddingToleranceBandsThenUndoRestoresTheLists) {
  useOptions(1, 0);
  app->panels.KeyListBlue = {7};
  app->panels.KeyBlue = 2;
  app->panels.KeyToleranceBlue = 3;  // 0..5, nothing below 0, 7 not repeated
  app->panels.KeyGreen = 254;
  app->panels.KeyToleranceGreen = 2;  // 252..255
  app->panels.KeyRed = 100;           // tolerance 0: the key itself
  // Button 27 appends, for each channel, the key minus and plus its tolerance, clipped to 0..255,
  // and skips values the list already holds.
  pressButton(27);
  EXPECT_EQ(app->panels.KeyListBlue, (std::vector<int>{7, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(app->panels.KeyListGreen, (std::vector<int>{252, 253, 254, 255}));
  EXPECT_EQ(app->panels.KeyListRed, (std::vector<int>{100}));

  app->panels.KeyBlue = 7;
  app->panels.KeyToleranceBlue = 1;
  // Key 7 with tolerance 1 gives 6, 7 and 8. Since 7 is already present, only 6 and 8 are
  // appended.
  pressButton(27);
  EXPECT_EQ(app->panels.KeyListBlue, (std::vector<int>{7, 0, 1, 2, 3, 4, 5, 6, 8}));
  setRowValue(row(4), 9, kStandardRow);
  // Button 28 restores the lists as they were before the last addition, and resets row 4 to 0 with
  // its knob at 70.
  pressButton(28);
  EXPECT_EQ(app->panels.KeyListBlue, (std::vector<int>{7, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(row(4).value, 0);
  EXPECT_EQ(row(4).knobX, 70);
  // The stray 99 is dropped because the restore uses the backup again, not the current list.
  app->panels.KeyListBlue.push_back(99);
  pressButton(28);  // the same backup again
  EXPECT_EQ(app->panels.KeyListBlue, (std::vector<int>{7, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(app->panels.KeyListGreen, (std::vector<int>{252, 253, 254, 255}));
  EXPECT_EQ(platform.sounds,
            (std::vector<std::string>{"am2.wav", "am2.wav", "am1.wav", "am1.wav"}));
}

TEST_F(ColorPanel, EmphasisButtonsSetTheAreaAndSwapTheColorRoles) {
  useOptions(1, 0);
  // Button 24 sets the clicked area to the whole 320 x 240 frame, whose last column and row are
  // 319 and 239, and fixes the effect area.
  pressButton(24);
  EXPECT_EQ(app->interaction.ClickRect.right, 319);
  EXPECT_EQ(app->interaction.ClickRect.bottom, 239);
  EXPECT_EQ(app->interaction.EffectAreaFixed, 1);
  // Each press of button 26 toggles KeyListMode between 0 and 1.
  pressButton(26);
  EXPECT_EQ(app->panels.KeyListMode, 1);
  pressButton(26);
  EXPECT_EQ(app->panels.KeyListMode, 0);
  app->interaction.EffectAreaFixed = 0;
  pressButton(25);
  EXPECT_EQ(app->interaction.EffectAreaFixed, 1);
  EXPECT_EQ(platform.sounds,
            (std::vector<std::string>{"am3.wav", "am5.wav", "am5.wav", "am4.wav"}));
}

TEST_F(ColorPanel, WorkshopColorKeyOffersOnlyTheColorSetButtons) {
  app->options.RunMode = kWorkshop;
  app->options.WorkshopColorPanelOn = 1;
  buildHitMaps(panelRecords(*app));
  // In the workshop colour key, the area buttons neither change the effect area nor play a sound.
  pressButton(24);
  pressButton(25);
  EXPECT_EQ(app->interaction.EffectAreaFixed, 0);
  EXPECT_TRUE(platform.sounds.empty());
  pressButton(26);
  EXPECT_EQ(app->panels.KeyListMode, 1);
}

TEST_F(ColorPanel, RulesAreAddedAndRemovedSixValuesAtATime) {
  useOptions(0, 1);
  // With no rules to remove, button 32 only plays its sound.
  pressButton(32);  // nothing to remove: only the sound
  EXPECT_TRUE(app->panels.ColorizeRules.empty());
  EXPECT_EQ(app->panels.ColorizeRuleCount, 0);
  app->panels.KeyBlue = 30;
  app->panels.KeyGreen = 60;
  app->panels.KeyRed = 91;
  app->panels.ColorizeGreyLevel = 120;
  app->panels.ColorizeGreyRange = 15;
  setRowValue(row(5), 40, kStandardRow);
  // Button 31 appends one rule of six values, beginning with the three keys, the grey level and
  // the grey range, counts it, and resets row 5 to 0.
  pressButton(31);
  EXPECT_EQ(app->panels.ColorizeRules, (std::vector<int>{30, 60, 91, 120, 15, 60}));
  EXPECT_EQ(app->panels.ColorizeRuleCount, 1);
  EXPECT_EQ(row(5).value, 0);
  app->panels.ColorizeRules.resize(5);  // five stray entries are not a rule
  // Five entries are fewer than one rule, so nothing is removed and the count stays, although the
  // sound still plays.
  pressButton(32);
  EXPECT_EQ(app->panels.ColorizeRules.size(), 5u);
  EXPECT_EQ(app->panels.ColorizeRuleCount, 1);
  app->panels.ColorizeRules.resize(12);
  // From twelve entries, only the last six are removed and the count drops to 0.
  pressButton(32);
  EXPECT_EQ(app->panels.ColorizeRules.size(), 6u);
  EXPECT_EQ(app->panels.ColorizeRuleCount, 0);
  EXPECT_EQ(platform.sounds,
            (std::vector<std::string>{"am1.wav", "am2.wav", "am1.wav", "am1.wav"}));
}

TEST_F(ColorPanel, GreyLimitMiniSliderClicksStepsAndDrags) {
  useOptions(0, 1);
  press(554, 240);  // scale, maximum 255
  EXPECT_EQ(app->interaction.ColorMiniSliders[0].value, 127);
  EXPECT_EQ(app->interaction.ColorMiniSliders[0].knobX, 553);
  // The up button adds one to the value.
  press(500, 212);  // up
  EXPECT_EQ(app->interaction.ColorMiniSliders[0].value, 128);
  // Moving with the left button held over a step button starts a repeat drag, and the two moves
  // that follow leave the value two below 128.
  onColorPanelMouse(kMouseMove, 500, 226, kFlagLeftButton, &context);  // hold down
  EXPECT_EQ(app->interaction.DragState, 21);
  onColorPanelMouse(kMouseMove, 505, 100, kFlagLeftButton, &context);
  onColorPanelMouse(kMouseMove, 560, 226, kFlagLeftButton, &context);  // off the buttons' columns
  EXPECT_EQ(app->interaction.ColorMiniSliders[0].value, 126);
  // Releasing the button ends the drag, whatever its position.
  onColorPanelMouse(kLeftUp, 0, 0, 0, &context);
  EXPECT_EQ(app->interaction.DragState, 0);
}

TEST_F(ColorPanel, ScaleWithoutAPositiveMaximumDoesNothing) {
  app->options.RunMode = kSecondColorMode;  // mini slider 1 counts rules: maximum -1 without rules
  buildHitMaps(panelRecords(*app));
  // The value and knob stay where they were, because mini slider 1 has no positive maximum without
  // rules.
  press(600, 240);
  EXPECT_EQ(app->interaction.ColorMiniSliders[0].value, 0);
  EXPECT_EQ(app->interaction.ColorMiniSliders[0].knobX, 490);
  press(227, 240);  // mini slider 2: maximum 1024
  EXPECT_EQ(app->interaction.ColorMiniSliders[1].value, 515);
}

TEST_F(ColorPanel, SecondColorModeMiniSlidersStepAndRepeatWithinTheirButtonColumns) {
  app->options.RunMode = kSecondColorMode;
  buildHitMaps(panelRecords(*app));
  SliderRow& modeA = app->interaction.ColorMiniSliders[1];
  SliderRow& modeB = app->interaction.ColorMiniSliders[2];
  auto held = [&](int x, int y) { onColorPanelMouse(kMouseMove, x, y, kFlagLeftButton, &context); };

  press(715, 268);  // 20: mini slider 3 up
  EXPECT_EQ(modeB.value, 1);
  EXPECT_EQ(modeB.knobX, 709);  // 705 + 1 * 129 / 30
  press(715, 282);              // 21: down
  EXPECT_EQ(modeB.value, 0);
  // Holding over the up button starts the repeat drag numbered 26.
  held(715, 268);
  EXPECT_EQ(app->interaction.DragState, 26);
  // Together these moves leave the value two above 0, and the move right of the button's columns
  // adds no step.
  held(710, 100);  // off the button's rows, still in its columns
  held(760, 268);  // right of its columns
  EXPECT_EQ(modeB.value, 2);
  onColorPanelMouse(kLeftUp, 0, 0, 0, &context);
  press(834, 296);  // right end of the scale, maximum 30
  EXPECT_EQ(modeB.value, 30);
  EXPECT_EQ(modeB.knobX, 834);
  // Stepping up from the maximum of 30 leaves the value at 30.
  press(715, 268);  // no step past the maximum
  EXPECT_EQ(modeB.value, 30);

  press(280, 214);  // 22: mini slider 2 up
  EXPECT_EQ(modeA.value, 1);
  held(280, 214);
  // Mini slider 2 repeats under drag state 23 and its scale drags under 22.
  EXPECT_EQ(app->interaction.DragState, 23);
  held(170, 300);  // anywhere in 162..291 repeats
  EXPECT_EQ(modeA.value, 3);
  onColorPanelMouse(kLeftUp, 0, 0, 0, &context);
  held(200, 240);  // scale of mini slider 2
  EXPECT_EQ(app->interaction.DragState, 22);
  EXPECT_EQ(modeA.value, 301);  // 38 * 1024 / 129
  held(291, 20);
  EXPECT_EQ(modeA.value, 1024);
  held(300, 240);  // past the scale: keeps the value
  EXPECT_EQ(modeA.value, 1024);
  EXPECT_EQ(modeA.knobX, 291);
  // None of the mini slider actions plays a sound.
  EXPECT_TRUE(platform.sounds.empty());
}

TEST_F(ColorPanel, OnlyTheRowsOfTheShownPanelReact) {
  app->options.MosaicOn = 1;
  buildHitMaps(panelRecords(*app));
  // In the mosaic, row 1 reacts to the press and takes the value 100.
  press(582, 8);
  EXPECT_EQ(row(1).value, 100);
  press(582, 21);  // row 2 belongs to no panel of the mosaic
  EXPECT_EQ(row(2).value, 0);

  app->options.MosaicOn = 0;
  app->options.OverlayOn = 1;
  // With only the overlay panel shown, row 5 reacts and row 6 does not.
  press(582, 56);  // row 5: key tolerance
  press(582, 69);  // row 6: not with the overlay panel alone
  EXPECT_EQ(row(5).value, 255);
  EXPECT_EQ(row(6).value, 0);
}

TEST_F(ColorPanel, CtrlRightClickChoosesThePickToolAndMovesAreRecorded) {
  useOptions(0, 1);
  // A move with no button held records the pointer position.
  onColorPanelMouse(kMouseMove, 123, 150, 0, &context);
  EXPECT_EQ(app->interaction.ColorPanelPointer, cv::Point(123, 150));
  // Ctrl together with a right press selects colour tool 2.
  onColorPanelMouse(kRightDown, 123, 150, kFlagCtrl | kFlagRightButton, &context);
  EXPECT_EQ(app->interaction.ColorizeTool, 2);
}

}  // namespace
}  // namespace zv
