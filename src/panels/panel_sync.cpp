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

void syncGroup(AppState& app, SliderGroup& group, PanelImage image, int rows) {
  const PanelLayout& layout = panelLayout(image);
  copySettingsToRows(app, group, layout, rows);
  for (int i = 0; i < rows && i < static_cast<int>(group.rows.size()); ++i)
    setRowValue(group.rows[i], group.rows[i].value, rowGeometry(group, i));
}

void syncTemplate(AppState& app) {
  refreshTemplateMaxima(app);
  SliderGroup& group = app.interaction.TemplateGroup;
  copySettingsToRows(app, group, panelLayout(kPanelTemp), 9);
  for (int row = 1; row <= 9; ++row) {
    SliderRow& r = group.rows[row - 1];
    r.knobX = templateRowKnob(rowGeometry(group, row - 1), row, r.value, r.max);
  }
}

void syncColor(AppState& app) {
  refreshColorMaxima(app);
  int rows = 0;
  const PanelImage shown = colorPanelRowsShown(app, &rows);
  syncGroup(app, app.interaction.ColorGroup, shown, rows);
  for (int i = 0; i < 3; ++i) {
    const MiniSliderLayout& m = colorMiniSliders()[i];
    setMiniSliderValue(app.interaction.ColorMiniSliders[i], m, settingValue(app, m.setting));
  }
}

}  // namespace

void syncRowsFromSettings(AppState& app, PanelKey key) {
  switch (key) {
    case PanelKey::kTemplate:
      syncTemplate(app);
      return;
    case PanelKey::kColorBox:
    case PanelKey::kEdges:
    case PanelKey::kBlockMatcher:
    case PanelKey::kMultiPoint:
    case PanelKey::kStabilization: {
      refreshSettingsMaxima(app);
      const PanelImage image = catalogPanel(key, app).background;
      syncGroup(app, app.interaction.SettingsGroup, image,
                static_cast<int>(panelLayout(image).rows.size()));
      return;
    }
    default:
      syncColor(app);
      return;
  }
}

}  // namespace zv
