#include "panels/panel_drawing.h"
#include "panels/panel_layout.h"
#include "panels/panel_routines.h"
#include "panels/slider_commit.h"
#include "panels/template_rows.h"

namespace zv {
namespace {

// Commits and draws the first `rows` rows of "settings" by the layout of `image`.
void commitAndDraw(AppState& app, cv::Mat& image, PanelImage layoutImage, int rows) {
  app.interaction.SettingsGroup.activeRows = rows;
  commitGroup(app, app.interaction.SettingsGroup, panelLayout(layoutImage));
  drawSliderGroup(image, app.interaction.SettingsGroup);
}

int layoutRows(PanelImage image) {
  return static_cast<int>(panelLayout(image).rows.size());
}

}  // namespace

PanelImage colorBoxBackground(const AppState& app) {
  return app.options.SlopeMassOn ? kPanelRgb : kPanelRgb1;
}

PanelImage multiPointBackground(const AppState& app) {
  if (!app.options.SlopeMassOn) return kPanelBrig2;
  return app.options.SlopeMassExtraOn ? kPanelBrig : kPanelBrig1;
}

PanelImage stabilizationBackground(const AppState& app) {
  return app.options.RunMode == kStabilizationZoomRotation ? kPanelStab : kPanelStab2;
}

void drawColorBoxPanel(AppState& app, cv::Mat& image) {
  const PanelImage layout = colorBoxBackground(app);
  commitAndDraw(app, image, layout, layoutRows(layout));
}

void drawEdgePanel(AppState& app, cv::Mat& image) {
  commitAndDraw(app, image, kPanelCanny, 2);
}

void drawTemplatePanel(AppState& app, cv::Mat& image) {
  SliderGroup& group = app.interaction.TemplateGroup;
  const int shownFrame = group.rows[0].value;
  copySettingsToRows(app, group, panelLayout(kPanelTemp), 9);
  // The frame changes in "frames" as well; the frame row's knob follows it.
  SliderRow& frameRow = group.rows[0];
  if (frameRow.value != shownFrame)
    frameRow.knobX = templateRowKnob(rowGeometry(group, 0), 1, frameRow.value, frameRow.max);
  group.activeRows = app.options.SearchLimitOn ? 9 : 1;
  drawSliderGroup(image, group);
}

void drawBlockMatcherPanel(AppState& app, cv::Mat& image) {
  commitAndDraw(app, image, kPanelTemp2, 12);
}

void drawMultiPointPanel(AppState& app, cv::Mat& image) {
  const PanelImage layout = multiPointBackground(app);
  commitAndDraw(app, image, layout, layoutRows(layout));
}

void drawStabilizationPanel(AppState& app, cv::Mat& image) {
  commitAndDraw(app, image, stabilizationBackground(app), 11);
}

}  // namespace zv
