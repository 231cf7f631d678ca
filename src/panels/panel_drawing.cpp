/*
 * Draws the live state of the controls over a freshly loaded background: value texts, knob frames
 * with red centre lines, and blue mini-slider pointers. drawSliderGroup walks the active rows,
 * placing each value text at its row's geometry and each knob at the column stored in its row.
 */
#include "panels/panel_drawing.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "panels/slider_geometry.h"

namespace zv {

std::string formatValue(int value) {
  return std::to_string(value);
}

void drawPanelText(cv::Mat& image, const std::string& text, cv::Point origin, double scale) {
  cv::putText(image, text, origin, cv::FONT_HERSHEY_COMPLEX_SMALL, scale, kPanelBlack, 1,
              cv::LINE_AA);
}

void drawSliderKnob(cv::Mat& image, int knobX, int rowTop) {
  cv::rectangle(image, {knobX - 2, rowTop}, {knobX + 2, rowTop + 10}, kPanelBlack, 1, cv::LINE_8);
  cv::line(image, {knobX, rowTop - 1}, {knobX, rowTop + 11}, kKnobRed, 1, cv::LINE_8);
}

void drawSliderGroup(cv::Mat& image, const SliderGroup& group) {
  // Capped at the vector's size, so an activeRows larger than the rows present never reads past
  // the end.
  const int n = std::min(group.activeRows, static_cast<int>(group.rows.size()));
  for (int i = 0; i < n; ++i) {
    const SliderRow& row = group.rows[i];
    const int top = rowTop(i);
    drawPanelText(image, formatValue(row.value),
                  {rowGeometry(group, i).textX, top + kValueBaselineOffset});
    drawSliderKnob(image, row.knobX, top);
  }
}

void drawMiniSlider(cv::Mat& image, int knobX, int pointerRow, int value, cv::Point textOrigin) {
  const int k = knobX;
  const int p = pointerRow;
  // These three lines form a triangle with its apex at (k, p) and a five-pixel base three rows
  // lower.
  cv::line(image, {k - 2, p + 3}, {k, p}, kPointerBlue, 1, cv::LINE_8);
  cv::line(image, {k + 2, p + 3}, {k, p}, kPointerBlue, 1, cv::LINE_8);
  cv::line(image, {k - 2, p + 3}, {k + 2, p + 3}, kPointerBlue, 1, cv::LINE_8);
  drawPanelText(image, formatValue(value), textOrigin);
}

void drawVerticalMiniSlider(cv::Mat& image, int knobRow, int value) {
  // Fixed columns: the value sits left of the upright scale, and the knob is a 13-pixel frame with
  // a red line one pixel longer on each side.
  drawPanelText(image, formatValue(value), {810, 256});
  cv::rectangle(image, {838, knobRow - 2}, {850, knobRow + 2}, kPanelBlack, 1, cv::LINE_8);
  cv::line(image, {837, knobRow}, {851, knobRow}, kKnobRed, 1, cv::LINE_8);
}

}  // namespace zv
