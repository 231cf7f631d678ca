/*
 * Draw routines of the tracking and stabilization settings panels. Each routine picks the panel
 * image that matches the start options, sets how many rows are active, writes those rows' slider
 * values into the settings through the layout of that image, and draws the group. Layout and group
 * are matched index by index, so the image chosen here must be the one whose layout
 * settingsPanelLayouts built with the same row order. The template panel is the one that goes the
 * other way and copies settings into its rows.
 */
#include "panels/panel_drawing.h"
#include "panels/panel_layout.h"
#include "panels/panel_routines.h"
#include "panels/slider_commit.h"
#include "panels/template_rows.h"

namespace zv {
namespace {

// Commits and draws the first `rows` rows of "settings" by the layout of `image`.
void commitAndDraw(PanelRecords records, cv::Mat& image, PanelImage layoutImage, int rows) {
  // commitGroup reads activeRows, so this must be set before the commit.
  records.interaction.SettingsGroup.activeRows = rows;
  commitGroup(settingTargets(records), records.interaction.SettingsGroup, panelLayout(layoutImage));
  drawSliderGroup(image, records.interaction.SettingsGroup);
}

int layoutRows(PanelImage image) {
  return static_cast<int>(panelLayout(image).rows.size());
}

}  // namespace

// The same choice as colorBoxPanel(true/false): kPanelRgb has nine rows, kPanelRgb1 six.
PanelImage colorBoxBackground(const StartOptions& options) {
  return options.SlopeMassOn ? kPanelRgb : kPanelRgb1;
}

// Gives one row (kPanelBrig2), four (kPanelBrig1) or seven (kPanelBrig), matching multiPointPanel.
PanelImage multiPointBackground(const StartOptions& options) {
  if (!options.SlopeMassOn) return kPanelBrig2;
  return options.SlopeMassExtraOn ? kPanelBrig : kPanelBrig1;
}

// Only the zoom-and-rotation run mode gets kPanelStab, whose last row edits kStabParam12 instead
// of kStabParam11.
PanelImage stabilizationBackground(const StartOptions& options) {
  return options.RunMode == kStabilizationZoomRotation ? kPanelStab : kPanelStab2;
}

void drawColorBoxPanel(PanelRecords records, cv::Mat& image) {
  const PanelImage layout = colorBoxBackground(records.options);
  commitAndDraw(records, image, layout, layoutRows(layout));
}

void drawEdgePanel(PanelRecords records, cv::Mat& image) {
  commitAndDraw(records, image, kPanelCanny, 2);
}

void drawTemplatePanel(PanelRecords records, cv::Mat& image) {
  SliderGroup& group = records.interaction.TemplateGroup;
  // Taken before the copy, so the knob is moved only when the copy changed the frame value.
  const int shownFrame = group.rows[0].value;
  copySettingsToRows(settingTargets(records), group, panelLayout(kPanelTemp), 9);
  // The frame changes in "frames" as well; the frame row's knob follows it.
  SliderRow& frameRow = group.rows[0];
  if (frameRow.value != shownFrame)
    frameRow.knobX = templateRowKnob(rowGeometry(group, 0), 1, frameRow.value, frameRow.max);
  // Without the search limit only the frame row is active and drawn; the other eight keep their
  // values.
  group.activeRows = records.options.SearchLimitOn ? 9 : 1;
  drawSliderGroup(image, group);
}

void drawBlockMatcherPanel(PanelRecords records, cv::Mat& image) {
  // Twelve rows: six of the search area, three steps, three template limits.
  commitAndDraw(records, image, kPanelTemp2, 12);
}

void drawMultiPointPanel(PanelRecords records, cv::Mat& image) {
  const PanelImage layout = multiPointBackground(records.options);
  commitAndDraw(records, image, layout, layoutRows(layout));
}

void drawStabilizationPanel(PanelRecords records, cv::Mat& image) {
  commitAndDraw(records, image, stabilizationBackground(records.options), 11);
}

}  // namespace zv
