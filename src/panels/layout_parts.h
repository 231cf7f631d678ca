// Small builders for the layout tables, shared by the files that declare them.
#pragma once

#include "panels/panel_layout.h"

namespace zv::layout {

inline constexpr int kStandardPanelWidth = 700;
inline constexpr int kFooterHeight = 16;

inline PanelRow row(std::string en, std::string de, SettingKey setting) {
  return PanelRow{{en, de}, setting};
}
// A row whose value no redraw commits (the panel's own code reads it).
inline PanelRow plainRow(std::string en, std::string de) {
  return PanelRow{{en, de}, SettingKey::kNone};
}

inline PanelControl caption(PanelArea area, std::string en, std::string de,
                            TextAlign align = TextAlign::kLeft, int pixels = 0) {
  PanelControl c;
  c.kind = ControlKind::kCaption;
  c.area = area;
  c.text = {en, de};
  c.align = align;
  c.textPixels = pixels;
  return c;
}

inline PanelControl control(ControlKind kind, int id, PanelArea area, std::string en = "",
                            std::string de = "", ControlIcon icon = ControlIcon::kNone) {
  PanelControl c;
  c.kind = kind;
  c.id = id;
  c.area = area;
  c.text = {en, de};
  c.icon = icon;
  c.align = TextAlign::kCentre;
  return c;
}

inline PanelControl button(int id, PanelArea area, std::string en, std::string de) {
  return control(ControlKind::kButton, id, area, en, de);
}
inline PanelControl iconButton(int id, PanelArea area, ControlIcon icon) {
  return control(ControlKind::kButton, id, area, "", "", icon);
}
inline PanelControl checkBox(int id, int x, int y) {
  return control(ControlKind::kCheckBox, id, {x, y, x + 6, y + 6});
}

// Height of a panel with n slider rows and, when wanted, a line of words below them.
inline int panelHeight(int rows, bool footer) {
  return rowTop(rows) + (footer ? kFooterHeight : 0);
}
// The line of words under the last of n rows.
inline PanelControl footer(int rows, int width, std::string en, std::string de) {
  return caption({6, rowTop(rows) + 1, width - 7, rowTop(rows) + 13}, en, de);
}

// A panel of standard slider rows with a line of words under them.
inline PanelLayout sliderPanel(PanelImage image, std::vector<PanelRow> rows, std::string footerEn,
                               std::string footerDe) {
  PanelLayout layout;
  layout.image = image;
  layout.width = kStandardPanelWidth;
  const int n = static_cast<int>(rows.size());
  layout.height = panelHeight(n, true);
  layout.rows = std::move(rows);
  layout.controls.push_back(footer(n, layout.width, footerEn, footerDe));
  return layout;
}

// The tables, by family; panel_layout.cpp gathers them.
std::vector<PanelLayout> settingsPanelLayouts();
std::vector<PanelLayout> colorPanelLayouts();
std::vector<PanelLayout> workshopPanelLayouts();

}  // namespace zv::layout
