// The workshop's filter panels: "settings" with two pages of filter levels
// and switches (FilterPage 1 or 2), and "settings 2" with the rectangle of
// every slot of the page shown. Like every panel, the callbacks only change
// registers and switches; the redraw commits the registers into the slots.
//
// Page 1: rows 1 to 20 are the levels of slots 1 to 20, each with buttons
// that move the slot one place earlier or later in the run order; rows 21 to
// 25 are FrameOffset and the four relief values; buttons for the relief mode
// and the relief inversion; the page button. Page 2: rows 1 to 20 are the
// levels of slots 21 to 40 with their order buttons; check boxes and radio
// groups (FilterMap); the upright scale of MemoryTolerance; the page button.
//
// Drag states (DragState) of the pages: row r <= 20 has 5r-4 (knob), 5r-3
// (minus held), 5r-2 (plus held), 5r-1 (order down held), 5r (order up held);
// rows 21 to 25 have 100 + 3(r-21) + 1 to + 3; the tolerance scale has 200
// (knob), 201 and 202 (minus, plus held). "settings 2" uses 300 + 12(i-1) +
// 3k + 1 to + 3 for slider k (left, top, right, bottom) of its row i.
#pragma once

#include <opencv2/core.hpp>

#include "state/panel_records.h"

namespace zv {

// Row maxima of the two pages.
inline constexpr int kFilterPage1Rows = 25;
inline constexpr int kFilterPage2Rows = 20;

// Pointer callbacks; userdata is a PanelContext.
void onFilterPage1Mouse(int event, int x, int y, int flags, void* userdata);
void onFilterPage2Mouse(int event, int x, int y, int flags, void* userdata);
void onRegionPanelMouse(int event, int x, int y, int flags, void* userdata);

// Commit the page's registers and draw its live state on its loaded bitmap:
// values, knobs and order numbers; on page 1 the relief mode marker; on page 2
// the size readouts, the tolerance scale and the crosses of the switches and
// of the chosen value of every radio group.
void drawFilterPage1(PanelRecords records, cv::Mat& image);
void drawFilterPage2(PanelRecords records, cv::Mat& image);
// Commits the registers of the current page's 20 slots into their rectangles
// and draws them.
void drawRegionPanel(PanelRecords records, cv::Mat& image);

// "settings 3", the colour range RedMin ..panels.BlueMax: commits and draws its six
// rows (SettingsGroup by the layout of rgb1.bmp; callback onSettingsPanelMouse).
void drawColorRangePanel(PanelRecords records, cv::Mat& image);
// A colour picked in "video": both the Min and the Max row of each channel
// take its value, their knobs follow.
void setColorRangeFromPixel(PanelRecords records, const cv::Vec3b& blueGreenRed);

// Moves a slot one place earlier in the run order (its order falls by one and
// the slot before it moves up), while its order is at least 2. False when it
// cannot move.
bool moveSlotEarlier(FilterSlotTable& slots, int slot);
// One place later while its order is below `limit` (39 from page 1, so that a
// page-1 slot never runs last; 40 from page 2).
bool moveSlotLater(FilterSlotTable& slots, int slot, int limit);

// The tolerance scale: the value of a pointer row, and the knob row of a value.
int memoryToleranceFromRow(int y);
int memoryToleranceKnobRow(int value);

// Refreshes the pages' row maxima (page 1, page 2) and the region maxima
// from the frame size.
void refreshFilterMaxima(PanelRecords records);

// Every slot's rectangle covers the frame, and the registers of "settings 2"
// with their knobs say so.
void setFilterRegionStartValues(PanelRecords records);

// The pages' start registers, committed into their settings: slot 1 at 1,
// relief angle 10 and tilt 100; the size values int(FrameWidth * 0.5 - 10)
// and int(FrameHeight * 0.5 - 10), the lens radius int(FrameHeight * 0.5)
// and focus 100. Knobs follow the values.
void setFilterPageStartValues(PanelRecords records);

}  // namespace zv
