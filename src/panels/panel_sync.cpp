/*
 * Pulls settings back into the panel rows after code has written the settings directly, so the
 * next redraw commits the same values instead of stale ones. Each path refreshes the maxima first,
 * then copies the settings into the rows and moves each knob to its value. The template panel uses
 * its own knob formula, and the colour panels also set their three mini sliders.
 */
#include "panels/color_panel_controls.h"
#include "panels/panel_layout.h"
#include "panels/panel_maxima.h"
#include "panels/panel_routines.h"
#include "panels/panel_window.h"
#include "panels/setting_fields.h"
#include "panels/slider_commit.h"
#include "panels/template_rows.h"

namespace zv {
namespace {

void syncGroup(PanelRecords records, SliderGroup& group, PanelImage image, int rows) {
  const PanelLayout& layout = panelLayout(image);
  copySettingsToRows(settingTargets(records), group, layout, rows);
  // Calling setRowValue with the row's own value only moves the knob to match. The loop also stops
  // at the group's row count.
  for (int i = 0; i < rows && i < static_cast<int>(group.rows.size()); ++i)
    setRowValue(group.rows[i], group.rows[i].value, rowGeometry(group, i));
}

void syncTemplate(PanelRecords records) {
  refreshTemplateMaxima(records);
  SliderGroup& group = records.interaction.TemplateGroup;
  copySettingsToRows(settingTargets(records), group, panelLayout(kPanelTemp), 9);
  // The loop counts rows from 1 because templateRowKnob takes the 1-based row number.
  for (int row = 1; row <= 9; ++row) {
    SliderRow& r = group.rows[row - 1];
    r.knobX = templateRowKnob(rowGeometry(group, row - 1), row, r.value, r.max);
  }
}

void syncColor(PanelRecords records) {
  refreshColorMaxima(records);
  int rows = 0;
  const PanelImage shown = colorPanelRowsShown(records.options, &rows);
  syncGroup(records, records.interaction.ColorGroup, shown, rows);
  for (int i = 0; i < 3; ++i) {
    const MiniSliderLayout& m = colorMiniSliders()[i];
    setMiniSliderValue(records.interaction.ColorMiniSliders[i], m,
                       settingValue(settingTargets(records), m.setting));
  }
}

}  // namespace

void syncRowsFromSettings(PanelRecords records, PanelKey key) {
  switch (key) {
    case PanelKey::kTemplate:
      syncTemplate(records);
      return;
    case PanelKey::kColorBox:
    case PanelKey::kEdges:
    case PanelKey::kBlockMatcher:
    case PanelKey::kMultiPoint:
    case PanelKey::kStabilization: {
      refreshSettingsMaxima(records);
      const PanelImage image = catalogPanel(key, records.options).background;
      syncGroup(records, records.interaction.SettingsGroup, image,
                static_cast<int>(panelLayout(image).rows.size()));
      return;
    }
    // Every other key is an effect or colour panel and goes through the shared colour group.
    default:
      syncColor(records);
      return;
  }
}

}  // namespace zv
