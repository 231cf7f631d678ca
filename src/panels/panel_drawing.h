// Drawing primitives of the settings panels: the live state of the controls
// drawn over a panel's background bitmap. The background carries the tracks,
// buttons and words; these functions add knobs, value texts and pointers.
// Cross marks of check boxes are markCross (panels/mark_cross.h).
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "state/panel_state.h"

namespace zv {

// Colours in the order blue, green, red.
inline const cv::Scalar kPanelBlack(0, 0, 0);
inline const cv::Scalar kKnobRed(0, 0, 255);
inline const cv::Scalar kPointerBlue(255, 0, 0);

// A setting written as the signed number it is.
std::string formatValue(int value);

// Text in the panel font (Hershey complex small, anti-aliased) in black;
// scale 0.6 everywhere except the colour probe (0.8). Not clipped: a long
// value may run past the panel's right edge.
void drawPanelText(cv::Mat& image, const std::string& text, cv::Point origin, double scale = 0.6);

// The knob of a slider row: a black frame k-2..k+2 over the row and a red
// line one pixel taller at each end.
void drawSliderKnob(cv::Mat& image, int knobX, int rowTop);

// For every active row, in row order: its value text, its knob frame and its
// knob line, at the row's place (rowTop) and geometry (shifted first row).
void drawSliderGroup(cv::Mat& image, const SliderGroup& group);

// The blue pointer of a mini slider under its short scale (apex at pointerRow)
// and its value text.
void drawMiniSlider(cv::Mat& image, int knobX, int pointerRow, int value, cv::Point textOrigin);

// The knob of the upright memory-tolerance scale at knobRow and its value.
void drawVerticalMiniSlider(cv::Mat& image, int knobRow, int value);

}  // namespace zv
