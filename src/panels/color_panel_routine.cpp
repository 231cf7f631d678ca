#include <array>

#include "panels/panel_drawing.h"
#include "panels/panel_layout.h"
#include "panels/setting_fields.h"
#include "panels/panel_routines.h"
#include "panels/slider_commit.h"

namespace zv {
namespace {

struct ColorTest {
  bool holds;
  PanelImage layout;  // whose rows name the settings this test commits into
  int rows;
};

bool colorizeTestHolds(const AppState& app) {
  return app.ColorizeOn || app.RunMode == kSecondColorMode;
}

// Mini slider 1 always with colorize; 2 and 3 only in the second colour mode.
int miniSlidersShown(const AppState& app) {
  return app.RunMode == kSecondColorMode ? 3 : 1;
}

void commitMiniSliders(AppState& app) {
  for (int i = 0; i < miniSlidersShown(app); ++i)
    setSetting(app, colorMiniSliders()[i].setting, app.ColorMiniSliders[i].value);
}

void drawMiniSliders(const AppState& app, cv::Mat& image) {
  for (int i = 0; i < miniSlidersShown(app); ++i) {
    const MiniSliderLayout& m = colorMiniSliders()[i];
    const SliderRow& s = app.ColorMiniSliders[i];
    drawMiniSlider(image, s.knobX, m.pointerRow, s.value, m.textOrigin);
  }
}

std::array<ColorTest, 5> colorTests(const AppState& app) {
  const bool workshopKey = app.RunMode == kWorkshop && app.WorkshopColorPanelOn;
  return {{{app.OverlayOn != 0, kPanelOverlay, 5},
           {app.MosaicOn != 0, kPanelMosaic, 1},
           {app.MagnifyMode != 0, kPanelMagnify, 1},
           {app.EmphasizeOn || workshopKey, kPanelColor, 6},
           {colorizeTestHolds(app), kPanelColor2, 6}}};
}

}  // namespace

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
  SliderGroup& group = app.ColorGroup;
  int shown = 0;
  for (const ColorTest& test : colorTests(app)) {
    if (!test.holds) continue;
    group.activeRows = test.rows;
    commitGroup(app, group, panelLayout(test.layout));
    shown = test.rows;
  }
  if (colorizeTestHolds(app)) commitMiniSliders(app);
  group.activeRows = shown;
  drawSliderGroup(image, group);
  if (colorizeTestHolds(app)) drawMiniSliders(app, image);
}

}  // namespace zv
