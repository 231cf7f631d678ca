// Building the hit maps of the panel windows. Built once, right after the
// start screen has closed, because some areas depend on the run mode and on
// start-screen options; they then stay fixed for the run.
#pragma once

#include "panels/panel_layout.h"
#include "state/panel_records.h"

namespace zv {

// Maps cover panel columns 0..919 and rows 0..height-1.
inline constexpr int kHitMapWidth = 920;

// Fills SettingsMap (rows 1-12), TemplateMap (shifted row 1, rows 2-9),
// ColorPanelMap (rows 1-6 and the extra areas the options call for),
// OverlayMap, FramesMap, CryptMap and FilterMap (from their layouts).
void buildHitMaps(PanelRecords records);

// A map of the given height with nothing in it.
HitMap emptyHitMap(int height);
// Writes id into every pixel of the area that lies inside the map.
void fillHitArea(HitMap& map, const PanelArea& area, int id);
// Track, minus and plus of slider row r (1-based): ids r, 100r + 1, 100r + 2.
void addRowToHitMap(HitMap& map, int row, const RowGeometry& geometry);

}  // namespace zv
