/*
 * Decides which colour panel's rows are shown, commits slider values into settings and draws the
 * sliders. colorPanelsUp turns the start options into one flag per panel. colorTests lists the
 * panels in a fixed order, and both colorPanelRowsShown and drawColorPanel let the last test that
 * holds decide the shown layout and row count. Mini sliders are committed and drawn only while
 * colorize is up, with all three only in the second colour mode.
 */
#include <array>

#include "panels/panel_drawing.h"
#include "panels/panel_layout.h"
#include "panels/panel_routines.h"
#include "panels/setting_fields.h"
#include "panels/slider_commit.h"

namespace zv {
namespace {

struct ColorTest {
  bool holds;
  PanelImage layout;  // whose rows name the settings this test commits into
  // Number of slider rows the layout uses: 5, 1, 1, 6 or 6 in colorTests.
  int rows;
};

// Mini slider 1 always with colorize; 2 and 3 only in the second colour mode.
int miniSlidersShown(PanelRecords records) {
  return records.options.RunMode == kSecondColorMode ? 3 : 1;
}

void commitMiniSliders(PanelRecords records) {
  for (int i = 0; i < miniSlidersShown(records); ++i)
    setSetting(settingTargets(records), colorMiniSliders()[i].setting,
               records.interaction.ColorMiniSliders[i].value);
}

void drawMiniSliders(PanelRecords records, cv::Mat& image) {
  for (int i = 0; i < miniSlidersShown(records); ++i) {
    const MiniSliderLayout& m = colorMiniSliders()[i];
    const SliderRow& s = records.interaction.ColorMiniSliders[i];
    drawMiniSlider(image, s.knobX, m.pointerRow, s.value, m.textOrigin);
  }
}

std::array<ColorTest, 5> colorTests(const StartOptions& options) {
  const ColorPanelsUp up = colorPanelsUp(options);
  // This order decides the winner: with several panels up, the later entry sets the shown rows.
  // For example, overlay with colorize shows colorize's six rows.
  return {{{up.overlay, kPanelOverlay, 5},
           {up.mosaic, kPanelMosaic, 1},
           {up.magnify, kPanelMagnify, 1},
           {up.colorKey, kPanelColor, 6},
           {up.colorize, kPanelColor2, 6}}};
}

}  // namespace

ColorPanelsUp colorPanelsUp(const StartOptions& options) {
  ColorPanelsUp up;
  up.overlay = options.OverlayOn != 0;
  up.mosaic = options.MosaicOn != 0;
  up.magnify = options.MagnifyMode != kMagnifyOff;
  up.colorKey =
      options.EmphasizeOn || (options.RunMode == kWorkshop && options.WorkshopColorPanelOn);
  up.colorize = options.ColorizeOn || options.RunMode == kSecondColorMode;
  return up;
}

PanelImage colorPanelRowsShown(const StartOptions& options, int* rows) {
  // With no test holding, the result is kPanelColor with 0 rows.
  PanelImage shown = kPanelColor;
  *rows = 0;
  for (const ColorTest& test : colorTests(options))
    if (test.holds) {
      shown = test.layout;
      *rows = test.rows;
    }
  return shown;
}

void drawColorPanel(PanelRecords records, cv::Mat& image) {
  SliderGroup& group = records.interaction.ColorGroup;
  int shown = 0;
  // Commits once for every panel that is up, each time into the settings named by that panel's
  // layout. The same group values therefore also reach the settings of panels that are up but not
  // shown.
  for (const ColorTest& test : colorTests(records.options)) {
    if (!test.holds) continue;
    group.activeRows = test.rows;
    commitGroup(settingTargets(records), group, panelLayout(test.layout));
    shown = test.rows;
  }
  const bool colorize = colorPanelsUp(records.options).colorize;
  if (colorize) commitMiniSliders(records);
  // Reset after the loop, so drawing uses the row count of the last panel that holds, or 0.
  group.activeRows = shown;
  drawSliderGroup(image, group);
  if (colorize) drawMiniSliders(records, image);
}

}  // namespace zv
