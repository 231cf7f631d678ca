#include "tracking/selection_marks.h"

#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

const cv::Scalar kRed(0, 0, 255), kGreen(0, 255, 0), kBlack(0, 0, 0), kWhite(255, 255, 255);

void line(cv::Mat& image, cv::Point a, cv::Point b, const cv::Scalar& colour, int thickness = 1) {
  cv::line(image, a, b, colour, thickness, cv::LINE_8);
}

// The middle of the rubber band, green with a black shadow up and left.
void centreMark(cv::Mat& image, cv::Point first, cv::Point second) {
  const int cx = first.x + (second.x - first.x) / 2;
  const int cy = first.y + (second.y - first.y) / 2;
  line(image, {cx - 5, cy}, {cx + 5, cy}, kGreen);
  line(image, {cx, cy - 5}, {cx, cy + 5}, kGreen);
  line(image, {cx - 6, cy - 1}, {cx + 4, cy - 1}, kBlack);
  line(image, {cx - 1, cy - 6}, {cx - 1, cy + 4}, kBlack);
}

// White text with a black shadow up and left, readable on any frame.
void shadowedText(cv::Mat& image, const std::string& text, cv::Point at, const cv::Scalar& colour) {
  cv::putText(image, text, at - cv::Point(1, 1), cv::FONT_HERSHEY_COMPLEX_SMALL, 0.6, kBlack, 1,
              cv::LINE_AA);
  cv::putText(image, text, at, cv::FONT_HERSHEY_COMPLEX_SMALL, 0.6, colour, 1, cv::LINE_AA);
}

void prompt(cv::Mat& image, int frameHeight) {
  shadowedText(image, "select template via 2 left clicks", {10, frameHeight - 10}, kWhite);
}

// The label sits just above the area's top edge, or inside it when the area
// starts at the top of the frame.
void searchAreaLabel(cv::Mat& image, const cv::Rect& area, const std::string& text) {
  const int above = area.y - 4;
  shadowedText(image, text, {area.x + 2, above >= 10 ? above : area.y + 13}, kGreen);
}

}  // namespace

void drawSelectionMarks(cv::Mat& display, const SelectionMarks& m) {
  if (m.frameMarked) {
    const cv::Rect& b = m.centreBox;
    line(display, b.tl(), b.br(), kRed, 2);
    line(display, {b.br().x, b.y}, {b.x, b.br().y}, kRed, 2);
  }
  if (m.targetSet) {
    line(display, m.target - cv::Point(15, 0), m.target + cv::Point(15, 0), kRed);
    line(display, m.target - cv::Point(0, 15), m.target + cv::Point(0, 15), kRed);
  }
  if (m.corners >= 1) {
    cv::rectangle(display, m.first, m.second, kGreen, 1, cv::LINE_8);
    centreMark(display, m.first, m.second);
  }
  if (m.searchLimit) drawSearchArea(display, m.searchArea, m.searchAreaLabel);
  if (m.corners < 2) prompt(display, m.frameHeight);
}

void drawSearchArea(cv::Mat& display, const cv::Rect& area, const std::string& label) {
  cv::rectangle(display, area.tl(), area.br(), kGreen, 1, cv::LINE_8);
  if (!area.empty()) searchAreaLabel(display, area, label);
}

}  // namespace zv
