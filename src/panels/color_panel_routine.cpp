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
  int rows;
};

// Mini slider 1 always with colorize; 2 and 3 only in the second colour mode.
int miniSlidersShown(const AppState& app) {
  return app.options.RunMode == kSecondColorMode ? 3 : 1;
}

void commitMiniSliders(AppState& app) {
  for (int i = 0; i < miniSlidersShown(app); ++i)
    setSetting(app, colorMiniSliders()[i].setting, app.interaction.ColorMiniSliders[i].value);
}

void drawMiniSliders(const AppState& app, cv::Mat& image) {
  for (int i = 0; i < miniSlidersShown(app); ++i) {
    const MiniSliderLayout& m = colorMiniSliders()[i];
    const SliderRow& s = app.interaction.ColorMiniSliders[i];
    drawMiniSlider(image, s.knobX, m.pointerRow, s.value, m.textOrigin);
  }
}

std::array<ColorTest, 5> colorTests(const AppState& app) {
  const ColorPanelsUp up = colorPanelsUp(app);
  return {{{up.overlay, kPanelOverlay, 5},
           {up.mosaic, kPanelMosaic, 1},
           {up.magnify, kPanelMagnify, 1},
           {up.colorKey, kPanelColor, 6},
           {up.colorize, kPanelColor2, 6}}};
}

}  // namespace

ColorPanelsUp colorPanelsUp(const AppState& app) {
  ColorPanelsUp up;
  up.overlay = app.options.OverlayOn != 0;
  up.mosaic = app.options.MosaicOn != 0;
  up.magnify = app.options.MagnifyMode != 0;
  up.colorKey = app.options.EmphasizeOn ||
                (app.options.RunMode == kWorkshop && app.options.WorkshopColorPanelOn);
  up.colorize = app.options.ColorizeOn || app.options.RunMode == kSecondColorMode;
  return up;
}

PanelImage colorPanelRowsShown(const AppState& app, int* rows) {
  PanelImage shown = kPanelColor;
  *rows = 0;
  for (const ColorTest& test : colorTests(app))
    if (test.holds) {
      shown = test.layout;
      *rows = test.rows;
    }
  return shown;
}

void drawColorPanel(AppState& app, cv::Mat& image) {
  SliderGroup& group = app.interaction.ColorGroup;
  int shown = 0;
  for (const ColorTest& test : colorTests(app)) {
    if (!test.holds) continue;
    group.activeRows = test.rows;
    commitGroup(app, group, panelLayout(test.layout));
    shown = test.rows;
  }
  const bool colorize = colorPanelsUp(app).colorize;
  if (colorize) commitMiniSliders(app);
  group.activeRows = shown;
  drawSliderGroup(image, group);
  if (colorize) drawMiniSliders(app, image);
}

}  // namespace zv
