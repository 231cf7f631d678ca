/*
 * Checks the hit maps built by buildHitMaps, where each map answers, for a pixel, the id of the
 * control there or 0. In the settings map a slider row's track spans x 70..582 with the row number
 * as id, its minus button 590..610 has id row * 100 + 1 and its plus button 612..632 has id row *
 * 100 + 2. Rows are 11 pixels tall on a 13-pixel pitch, so row 1 covers y 4..14 and row 12 covers
 * y 147..157. The template map's first row is shifted 22 pixels left. Where areas overlap the
 * later one keeps the pixel, and any position outside a map, or in a map not yet built, reads 0.
 */
#include "panels/hit_maps.h"

#include <gtest/gtest.h>

#include <memory>

#include "state/app_state.h"

namespace zv {
namespace {

struct IdAt {
  int x;
  int y;
  int id;
};

// Reports the failing coordinates with each mismatch, since many points share one expectation
// list.
void expectIds(const HitMap& map, std::initializer_list<IdAt> points) {
  for (const IdAt& p : points)
    EXPECT_EQ(map.at(p.x, p.y), p.id) << "at (" << p.x << ", " << p.y << ")";
}

TEST(HitMaps, StandardAndShiftedRowsHaveTheirIdsUpToTheirCorners) {
  auto app = std::make_unique<AppState>();
  buildHitMaps(panelRecords(*app));
  // Twelve rows end at y 157, so the map's last five lines (158..162) hold no control and read 0.
  EXPECT_EQ(app->interaction.SettingsMap.height, 163);
  expectIds(app->interaction.SettingsMap, {{70, 4, 1},
                                           {582, 14, 1},
                                           {69, 4, 0},
                                           {583, 4, 0},
                                           {590, 4, 101},
                                           {610, 14, 101},
                                           {611, 9, 0},
                                           {612, 4, 102},
                                           {632, 14, 102},
                                           {633, 14, 0},
                                           {70, 15, 0},
                                           {70, 147, 12},
                                           {582, 157, 12},
                                           {632, 157, 1202},
                                           {70, 158, 0},
                                           {70, 162, 0}});
  // Only row 1 is shifted (48..560, minus 568..588, plus 590..610); row 2 is back at x 70, and row
  // 9 ends at y 4 + 13 * 8 + 10 = 118.
  expectIds(app->interaction.TemplateMap, {{48, 4, 1},
                                           {560, 14, 1},
                                           {47, 9, 0},
                                           {561, 9, 0},
                                           {568, 4, 101},
                                           {588, 14, 101},
                                           {590, 4, 102},
                                           {610, 14, 102},
                                           {70, 17, 2},
                                           {582, 118, 9},
                                           {632, 118, 902},
                                           {70, 119, 0}});
}

TEST(HitMaps, PositionsOutsideAMapFindNothing) {
  auto app = std::make_unique<AppState>();
  // at() on a map that was never built must return 0, not read outside its storage.
  EXPECT_EQ(app->interaction.SettingsMap.at(100, 8), 0);  // not built yet
  buildHitMaps(panelRecords(*app));
  expectIds(app->interaction.SettingsMap,
            {{-1, 8, 0}, {100, -1, 0}, {920, 8, 0}, {100, 163, 0}, {100, 100000, 0}});
}

TEST(HitMaps, ColorPanelAreasFollowTheOptionsAndLaterAreasWin) {
  auto app = std::make_unique<AppState>();
  app->options.EmphasizeOn = 1;
  buildHitMaps(panelRecords(*app));
  // With EmphasizeOn set, areas 24, 26 and 28 appear. The map built below leaves the option off,
  // so there (377, 100) reads 0.
  expectIds(app->interaction.ColorPanelMap, {{377, 96, 24},
                                             {395, 123, 24},
                                             {216, 96, 26},
                                             {323, 123, 28},
                                             {70, 69, 6},
                                             {500, 240, 0},
                                             {303, 210, 0}});

  // Colorize in the second colour mode: mode buttons lie over the rule buttons.
  auto both = std::make_unique<AppState>();
  both->options.ColorizeOn = 1;
  both->options.RunMode = kSecondColorMode;
  buildHitMaps(panelRecords(*both));
  expectIds(both->interaction.ColorPanelMap,
            {{490, 236, 13},
             {618, 243, 13},
             {500, 215, 14},
             {500, 225, 15},
             {414, 210, 30},  // the part of the drawn-area button no later area covers
             {420, 210, 33},  // 33 covers the right end of 30
             {303, 210, 35},  // 35 covers 31
             {360, 220, 36},  // 36 covers 32
             {200, 212, 17},
             {270, 212, 17},
             {271, 212, 22},
             {291, 230, 23},
             {162, 236, 16},
             {705, 292, 19},
             {705, 264, 20},
             {725, 287, 21},
             {639, 123, 37},
             {718, 318, 40},
             {377, 100, 0}});
}

TEST(HitMaps, WorkshopAndFramesMapsComeFromTheirLayouts) {
  auto app = std::make_unique<AppState>();
  buildHitMaps(panelRecords(*app));
  // These maps are built from fixed layouts; the ids checked here do not depend on the options,
  // since none are set.
  expectIds(app->interaction.FramesMap, {{48, 4, 1},
                                         {610, 14, 102},
                                         {200, 33, 2},
                                         {299, 43, 2},
                                         {136, 22, 201},
                                         {156, 44, 202},
                                         {11, 24, 3},
                                         {53, 42, 4},
                                         {92, 32, 5},
                                         {56, 46, 6},
                                         {131, 20, 7},
                                         {95, 46, 8}});
  expectIds(app->interaction.CryptMap, {{70, 121, 10},
                                        {64, 57, 11},
                                        {3, 102, 12},
                                        {64, 129, 13},
                                        {8, 47, 14},
                                        {14, 53, 14},
                                        {15, 53, 0}});
  expectIds(app->interaction.OverlayMap, {{70, 56, 5}, {7, 40, 6}, {19, 53, 6}, {70, 69, 0}});
  expectIds(app->interaction.FilterMap, {{768, 57, 1},
                                         {786, 75, 1},
                                         {816, 8, 17},
                                         {822, 14, 17},
                                         {816, 19, 2},
                                         {816, 173, 16},
                                         {884, 265, 30},
                                         {899, 265, 31},
                                         {804, 177, 49},
                                         {799, 243, 46},
                                         {339, 268, 50},
                                         {70, 4, 0}});
}

}  // namespace
}  // namespace zv
