/*
 * Draws the stabilization stage's guide marks in place onto a BGR image with 8-connected OpenCV
 * lines and rectangles. drawStabilizationPreview draws, in order, a centre cross, a drift line,
 * the reference rectangles when zoomRotation is set, the margin rectangle, the drift line once
 * more and the angle pointer. drawReferenceMarks is the per-frame counterpart: the found template
 * area and a cross on its centre.
 */
#include "stabilization/stabilization_marks.h"

#include <cmath>
#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

const cv::Scalar kRed(0, 0, 255), kGreen(0, 255, 0), kBlue(255, 0, 0), kOrange(0, 128, 255);

void line(cv::Mat& image, cv::Point a, cv::Point b, const cv::Scalar& color, int thickness) {
  cv::line(image, a, b, color, thickness, cv::LINE_8);
}

void rectangle(cv::Mat& image, cv::Point a, cv::Point b, const cv::Scalar& color) {
  cv::rectangle(image, a, b, color, 1, cv::LINE_8);
}

// The clicked rectangle and one of the same size around the frame centre.
void drawReferenceRectangles(cv::Mat& image, const StabilizationPreview& p) {
  const ClickRectangle& c = p.clicked;
  rectangle(image, {c.left, c.top}, {c.right, c.bottom}, kGreen);
  const double w = c.right - c.left;
  const double h = c.bottom - c.top;
  // Unlike the preview's cx, which is (frameWidth - 1) * 0.5, this centre is half the frame minus
  // one. For a 640-wide frame with a clicked width of 40, mx is 319, so the red rectangle runs
  // from x 299 to 339.
  const double mx = p.frameWidth * 0.5 - 1;
  const double my = p.frameHeight * 0.5 - 1;
  rectangle(image, {static_cast<int>(mx - w * 0.5), static_cast<int>(my - h * 0.5)},
            {static_cast<int>(mx + w * 0.5), static_cast<int>(my + h * 0.5)}, kRed);
}

}  // namespace

void drawStabilizationPreview(cv::Mat& image, const StabilizationPreview& p) {
  // For 640 x 480 the float centre is (319.5, 239.5), which truncates to the pixel (319, 239).
  const float cx = (p.frameWidth - 1) * 0.5f;
  const float cy = (p.frameHeight - 1) * 0.5f;
  const cv::Point centre(static_cast<int>(cx), static_cast<int>(cy));
  // The drift line runs horizontally to the left of the centre, driftLimit pixels long.
  const cv::Point driftEnd(static_cast<int>(cx - p.driftLimit), static_cast<int>(cy));
  // Cross arms reach 10 pixels either side of the centre and are 2 pixels thick.
  line(image, {static_cast<int>(cx - 10), centre.y}, {static_cast<int>(cx + 10), centre.y}, kRed,
       2);
  line(image, {centre.x, static_cast<int>(cy - 10)}, {centre.x, static_cast<int>(cy + 10)}, kRed,
       2);
  line(image, centre, driftEnd, kOrange, 1);
  if (p.zoomRotation) drawReferenceRectangles(image, p);
  // The rectangle is inset by the margins from every edge: for 640 x 480 with margins 20 and 10 it
  // spans (20, 10) to (619, 469).
  rectangle(image, {p.marginX, p.marginY},
            {static_cast<int>(p.frameWidth - 1 - p.marginX),
             static_cast<int>(p.frameHeight - 1 - p.marginY)},
            p.invert ? kRed : kBlue);
  // Drawn again so that it stays visible over the margin rectangle.
  line(image, centre, driftEnd, kOrange, 1);
  // Converts degrees to radians.
  const double a = p.angle * 0.017453292519943295;
  // Angle 0 points straight up, 70 pixels long. Because image y grows downward, positive angles
  // turn clockwise: at 90 degrees the tip is at (cx + 70, cy).
  line(image, centre,
       {static_cast<int>(std::sin(a) * 70 + cx), static_cast<int>(cy - std::cos(a) * 70)}, kBlue,
       1);
}

void drawReferenceMarks(cv::Mat& frame, cv::Point at, cv::Size templ) {
  // With integer halving an odd template of width 21 gives 10, so the inclusive rectangle from at
  // - 10 to at + 10 is exactly 21 pixels wide.
  const cv::Point half(templ.width / 2, templ.height / 2);
  rectangle(frame, at - half, at + half, kGreen);
  line(frame, at - cv::Point(10, 0), at + cv::Point(10, 0), kRed, 2);
  line(frame, at - cv::Point(0, 10), at + cv::Point(0, 10), kRed, 2);
}

}  // namespace zv
