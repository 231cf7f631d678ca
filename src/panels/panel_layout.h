// The layout tables of the panel bitmaps: for every bitmap its size, its
// slider rows (with the words that name each row's setting and the setting a
// redraw commits the row into) and its other controls (buttons, check boxes,
// mini-slider scales, captions). The panels draw and commit from these
// tables, the hit maps are built from them, and the asset generator paints
// the bitmaps from them, so a painted control always lies on its hit area.
// Data only.
#pragma once

#include <array>
#include <opencv2/core/types.hpp>
#include <string>
#include <vector>

#include "panels/setting_key.h"
#include "panels/slider_geometry.h"
#include "state/panel_images.h"

namespace zv {

// English and German words of a label, UTF-8.
struct PanelText {
  std::string en;
  std::string de;
};

// A pixel rectangle of a panel; both corners belong to it.
struct PanelArea {
  int x0 = 0;
  int y0 = 0;
  int x1 = -1;
  int y1 = -1;

  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

enum class ControlKind {
  kButton,         // raised button with its words or an icon inside
  kCheckBox,       // 7 x 7 box; the program draws its cross
  kMinus,          // minus button of a slider that is not a standard row
  kPlus,           // plus button of such a slider
  kArrowUp,        // small raised button with a triangle pointing up
  kArrowDown,      // ... pointing down
  kTrack,          // track of a slider that is not a standard row, words inside
  kMiniScale,      // the short scale of a mini slider; the pointer sits below its line
  kVerticalScale,  // the upright scale of the memory tolerance
  kCaption,        // words only
  kSwatchArea,     // flat grey area the program paints into
  kPalette,        // colour gradient to pick a colour from
  kBrushWell,      // well in which the program draws the brush size
  kStatisticsBar,  // track of one bar of the statistics panel
  kMarkGroove,     // the black line on which the frames window paints its marks
  kValueWell,      // light field under a value the program writes
};

enum class ControlIcon {
  kNone,
  kWholeFrame,  // the effect covers the whole frame
  kDrawnArea,   // the effect stays on the drawn rectangle
  kSwapColors,  // chosen colours and the others change roles
  kOrderEarlier,
  kOrderLater,
  kRangeStart,
  kRangeEnd,
  kPageForward,
  kPageBack,
};

enum class TextAlign { kLeft, kCentre, kRight };

struct PanelControl {
  ControlKind kind = ControlKind::kCaption;
  int id = 0;  // hit-map id; 0 for controls hit-tested by formula or not at all
  PanelArea area;
  PanelText text;
  ControlIcon icon = ControlIcon::kNone;
  TextAlign align = TextAlign::kLeft;
  int textPixels = 0;           // preferred text height in pixels; 0 for the panel default
  unsigned textRgb = 0x303030;  // colour of the words, 0xRRGGBB
};

struct PanelRow {
  PanelText label;
  SettingKey setting = SettingKey::kNone;  // written with the row's value on every redraw
};

struct PanelLayout {
  PanelImage image = kPanelTemp;
  int width = 0;
  int height = 0;
  bool firstRowShifted = false;
  std::vector<PanelRow> rows;  // row i at rowTop(i) with the standard geometry
  std::vector<PanelControl> controls;
  // The rows' tracks and buttons are hit-tested through the panel's hit map
  // (ids r, 100r + 1, 100r + 2) rather than by formula.
  bool rowsInHitMap = true;
  int valueWellRight = 696;  // right edge of the fields under the rows' value texts

  const RowGeometry& geometry(int row) const {
    return (row == 0 && firstRowShifted) ? kShiftedRow : kStandardRow;
  }
};

// The layout of one panel bitmap; frame_tmp.bmp and frame_tmp2.bmp are the
// frames window's bitmap.
const PanelLayout& panelLayout(PanelImage image);

// ---- The colour panel family ----

// When an extra area of the colour panel's hit map is present; decided once
// when the maps are built.
enum class AreaPresence { kColorizeOrColorMode, kColorMode, kEmphasisOrWorkshopKey, kColorize };

struct ColorPanelArea {
  int id;
  PanelArea area;
  AreaPresence when;
};

// In the order they are written into the map, a later area overwriting an
// earlier one where they overlap.
const std::vector<ColorPanelArea>& colorPanelAreas();
// The area of an id in that table (the last entry of the id).
PanelArea colorPanelArea(int id);

// A short horizontal slider of the colour panel with its up and down buttons.
struct MiniSliderLayout {
  int scaleId, upId, downId;
  int scaleLeft;
  int scaleLength;                  // pointer columns scaleLeft .. scaleLeft + scaleLength
  int buttonLeft, buttonRight;      // columns in which a held up or down button repeats
  int dragScale, dragUp, dragDown;  // its DragState values
  int pointerRow;
  cv::Point textOrigin;
  SettingKey setting;
};

// Mini slider 1 (grey limit of colorize), 2 and 3 (second colour mode).
const std::array<MiniSliderLayout, 3>& colorMiniSliders();

}  // namespace zv
