// One redraw routine per settings panel. Each commits its rows into their
// settings (commitGroup), draws the rows (drawSliderGroup) and then the
// panel's extra drawings, on a background freshly loaded by the caller. The
// template panel is the exception: its pointer callback writes the settings,
// and the routine copies them into the rows only to show them.
#pragma once

#include <opencv2/core.hpp>

#include "state/panel_records.h"

namespace zv {

// "settings" of threshold tracking: the colour box, and with SlopeMassOn the
// plausibility rows.
void drawColorBoxPanel(PanelRecords records, cv::Mat& image);
// "settings" of edge tracking: the two edge thresholds.
void drawEdgePanel(PanelRecords records, cv::Mat& image);
// "settings" of template tracking: the frame slider, and with SearchLimitOn
// the search area, accuracy and template limits.
void drawTemplatePanel(PanelRecords records, cv::Mat& image);
// "settings" of template tracking with the block matcher.
void drawBlockMatcherPanel(PanelRecords records, cv::Mat& image);
// "settings" of multi-point tracking: 1, 4 or 7 rows by the slope options.
void drawMultiPointPanel(PanelRecords records, cv::Mat& image);
// "stabilization settings".
void drawStabilizationPanel(PanelRecords records, cv::Mat& image);

// The one routine of the effect and colour panels. It tests, in this order,
// OverlayOn (5 rows), MosaicOn (1 row), MagnifyMode (1 row), EmphasizeOn or
// the workshop's colour key (6 rows), ColorizeOn or the second colour mode
// (6 rows and the mini sliders); it commits for every test that holds, in
// that order, and shows the rows of the last one that holds.
void drawColorPanel(PanelRecords records, cv::Mat& image);

// Which of the effect and color panels are up for the run's options. The
// color group shows the rows of the last one up in this order.
struct ColorPanelsUp {
  bool overlay = false;   // the overlay key
  bool mosaic = false;    // the grain size
  bool magnify = false;   // the magnification
  bool colorKey = false;  // emphasis, or the workshop's color key
  bool colorize = false;  // colorize, or the second color mode (with the mini sliders)

  bool colorRows() const { return colorKey || colorize; }
};
ColorPanelsUp colorPanelsUp(const StartOptions& options);

// The layout whose rows the colour routine shows (the last test that holds)
// and their number (0 when no test holds).
PanelImage colorPanelRowsShown(const StartOptions& options, int* rows);

// The background each routine commits by, for the current options.
PanelImage colorBoxBackground(const StartOptions& options);
PanelImage multiPointBackground(const StartOptions& options);
PanelImage stabilizationBackground(const StartOptions& options);

}  // namespace zv
