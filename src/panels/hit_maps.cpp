/*
 * Builds per-pixel id maps for the panel windows. Each map is a flat, zeroed vector indexed x *
 * height + y, with 0 meaning no control. A slider row writes id r on its track, 100r + 1 on minus
 * and 100r + 2 on plus. Later fills overwrite earlier ones, so fill order settles overlaps.
 * buildHitMaps stores one map per window in the interaction records. The colour panel's extra
 * areas are included only when present approves them from the run mode and options.
 */
#include "panels/hit_maps.h"

#include <algorithm>

namespace zv {
namespace {

bool present(PanelRecords records, AreaPresence when) {
  // Only kSecondColorMode counts as colour mode.
  const bool colorMode = records.options.RunMode == kSecondColorMode;
  switch (when) {
    case AreaPresence::kColorizeOrColorMode:
      return records.options.ColorizeOn || colorMode;
    case AreaPresence::kColorMode:
      return colorMode;
    case AreaPresence::kEmphasisOrWorkshopKey:
      return records.options.EmphasizeOn || records.options.WorkshopColorPanelOn;
    case AreaPresence::kColorize:
      return records.options.ColorizeOn != 0;
  }
  return false;
}

HitMap standardRowsMap(int height, int firstRow, int lastRow) {
  HitMap map = emptyHitMap(height);
  for (int r = firstRow; r <= lastRow; ++r) addRowToHitMap(map, r, kStandardRow);
  return map;
}

HitMap colorPanelMap(PanelRecords records) {
  // The extra areas are filled after rows 1-6, so where they overlap a row they take precedence.
  HitMap map = standardRowsMap(480, 1, 6);
  for (const ColorPanelArea& a : colorPanelAreas())
    if (present(records, a.when)) fillHitArea(map, a.area, a.id);
  return map;
}

// Rows (when the layout hit-tests them through its map) and then every
// control with an id, in table order.
HitMap layoutMap(int height, const PanelLayout& layout) {
  HitMap map = emptyHitMap(height);
  if (layout.rowsInHitMap)
    for (int i = 0; i < static_cast<int>(layout.rows.size()); ++i)
      addRowToHitMap(map, i + 1, layout.geometry(i));
  for (const PanelControl& c : layout.controls)
    if (c.id != 0) fillHitArea(map, c.area, c.id);
  return map;
}

}  // namespace

HitMap emptyHitMap(int height) {
  HitMap map;
  map.width = kHitMapWidth;
  map.height = height;
  map.ids.assign(static_cast<size_t>(kHitMapWidth) * height, 0);
  return map;
}

// Corners are inclusive and clipped to the map. An area wholly outside the map, or one with x0 >
// x1, writes nothing.
void fillHitArea(HitMap& map, const PanelArea& area, int id) {
  const int x1 = std::min(area.x1, map.width - 1);
  const int y1 = std::min(area.y1, map.height - 1);
  for (int x = std::max(area.x0, 0); x <= x1; ++x)
    for (int y = std::max(area.y0, 0); y <= y1; ++y)
      map.ids[static_cast<size_t>(x) * map.height + y] = id;
}

void addRowToHitMap(HitMap& map, int row, const RowGeometry& g) {
  // Rows are 1-based here while rowTop is 0-based. For example, row 3 fills ids 3, 301 and 302
  // between rowTop(2) and rowTop(2) + kRowHeight - 1.
  const int top = rowTop(row - 1);
  const int bottom = top + kRowHeight - 1;
  fillHitArea(map, {g.trackLeft, top, g.trackRight(), bottom}, row);
  fillHitArea(map, {g.minusLeft, top, g.minusRight, bottom}, 100 * row + 1);
  fillHitArea(map, {g.plusLeft, top, g.plusRight, bottom}, 100 * row + 2);
}

void buildHitMaps(PanelRecords records) {
  records.interaction.SettingsMap = standardRowsMap(163, 1, 12);
  records.interaction.TemplateMap = standardRowsMap(124, 2, 9);
  // Row 1 uses the shifted geometry and is added after rows 2-9, so it wins any overlap with them.
  addRowToHitMap(records.interaction.TemplateMap, 1, kShiftedRow);
  records.interaction.ColorPanelMap = colorPanelMap(records);
  records.interaction.OverlayMap = layoutMap(85, panelLayout(kPanelOverlay2));
  records.interaction.FramesMap = layoutMap(50, panelLayout(kPanelFrame));
  records.interaction.CryptMap = layoutMap(134, panelLayout(kPanelCrypt));
  records.interaction.FilterMap = layoutMap(277, panelLayout(kPanelThreshold2));
}

}  // namespace zv
