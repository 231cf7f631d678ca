// The layout of the start screen: every hit area with the words the start
// bitmap shows for it, the selection frames, the zoom-factor squares, the
// check-cross boxes and the free texts. The start screen hit-tests and paints
// from these tables and the asset generator draws the bitmaps from them, so a
// label can never drift from its hit area. Data only.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zv {
// Hand-aligned tables.
// clang-format off

inline constexpr int kStartBitmapWidth = 960;
inline constexpr int kStartBitmapHeight = 470;
inline constexpr const char* kStartBitmapEnglish = "zelk1.bmp";
inline constexpr const char* kStartBitmapGerman = "dzelk1.bmp";

// A pixel rectangle of the start bitmap; both corners belong to it.
struct StartRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = -1;
  int y2 = -1;

  constexpr bool empty() const { return x2 < x1 || y2 < y1; }
  constexpr bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  constexpr int width() const { return x2 - x1 + 1; }
  constexpr int height() const { return y2 - y1 + 1; }
};

// How the bitmap shows a hit area.
enum class StartDraw {
  kNone,        // another row's drawing covers this area
  kCheck,       // a check-cross box (from the cross table) with its words beside it
  kButton,      // a raised button with its words inside
  kHelp,        // a help button
  kGroup,       // a method area of the menu, words inside
  kOverlay,     // the overlay box of a tracking method
  kNarrow,      // a narrow upright box, words turned by a quarter
  kBackground,  // a stabilization background with its swatch
  kPicture,     // the reminder mark
  kStart,       // the start area
  kZoomSquare,  // one zoom factor
};

// One hit area. Rows with several x ranges (help buttons, zoom factors) have
// one area per range, in the order of the ranges.
struct StartArea {
  int row;  // row of the hit table, 1..74
  StartRect hit;
  StartDraw draw;
  StartRect label;  // where the words stand; empty: inside the hit rectangle
  const char* en;
  const char* de;   // UTF-8
};

// What a check cross stands for; the start screen decides when it shows.
enum class StartCrossWhen {
  kUseAviFileWriter, kBrightObject, kZoomModeTwo, kSlopeMass, kZoomSearch, kStabInvert,
  kZoomRotation, kStabSwitch3, kStabSwitch4, kStabSwitch5, kSlopeMassExtra, kSearchLimit,
  kEnlargedCanvas, kOverlayFixedSize, kMosaic, kResultVideoOn, kResultVideoOff, kMpeg2Input,
  kOpenScriptAtEnd, kAdaptiveStep, kStepFloor, kFixedTemplate, kMagnifyOne, kFrameMarkCross,
  kDeinterlace, kColorize, kWorkshop, kEmphasize, kFixedAreaEffect, kFieldOrderTop,
  kFieldOrderBottom, kSecondColorMode, kWorkshopOptionA, kSecondVideo, kWorkshopColorPanel,
  kWorkshopOptionB, kWorkshopOverlayPanel, kMagnifyTwo, kMagnifyVariantRim,
  kMagnifyVariantSoft, kColorModeOptionB, kStillImage, kColorModeOptionA, kLostCover,
};

struct StartCross {
  StartRect box;
  StartCrossWhen when;
};

// Colours as blue, green, red.
struct StartBgr {
  int b, g, r;
};
inline constexpr StartBgr kStartRed{0, 0, 255};
inline constexpr StartBgr kStartYellow{0, 255, 255};
inline constexpr StartBgr kStartOrange{0, 128, 255};
inline constexpr StartBgr kStartGreen{0, 255, 0};

enum class StartFrameWhen {
  kGroup0, kGroup1, kGroup2, kBlockMatcher, kFrameMark, kGroup3, kVariant0, kVariant1, kGroup4,
  kGroup5, kGroup5Zoom, kOverlay0, kOverlay1, kOverlay2, kOverlay3, kBackground0, kBackground1,
  kBackground2, kBackground3, kLineSearch,
};

// A selection frame, painted 2 pixels thick in table order.
struct StartFrame {
  StartRect rect;
  StartFrameWhen when;
  StartBgr colour;
};

// One zoom factor pair and its mark, which shows while ZoomMax lies in
// [from, to).
struct StartZoomSquare {
  float zoomMax;
  float zoomMin;
  double from;
  double to;
  StartRect square;
  StartRect dot;
  StartBgr colour;
};

enum class StartTextStyle { kTitle, kTagline, kHeading, kBody, kSmall };

// Words of the bitmap that belong to no hit area: titles, headings, hints.
struct StartText {
  StartRect where;
  StartTextStyle style;
  const char* en;
  const char* de;
};

struct StartPoint {
  int x, y;
};

// Hit areas in the order of the hit table.
const std::vector<StartArea>& startAreas();
const std::vector<StartCross>& startCrosses();
const std::vector<StartFrame>& startFrames();
const std::vector<StartZoomSquare>& startZoomSquares();
const std::vector<StartText>& startTexts();
// Cards drawn behind groups of controls.
const std::vector<StartRect>& startPanels();

// The four points of the hidden click sequence, in the order they must be
// clicked, and the numbers it prints.
inline constexpr std::array<StartPoint, 4> kHiddenPoints{{{4, 461}, {955, 6}, {600, 300}, {300, 466}}};
inline constexpr std::array<int, 8> kHiddenNumbers{1618, 33, 7, 2718, 59, 11, 314, 42};

// Help documents of the eight help buttons, left to right; German names
// carry the prefix 'd'.
inline constexpr std::array<const char*, 8> kHelpDocuments{
    "filters.pdf",   "cosem.pdf", "spect.pdf",     "rot_guide.pdf",
    "ovg_guide.pdf", "info.pdf",  "tmg_guide.pdf", "wbc_guide.pdf"};

// clang-format on
}  // namespace zv
