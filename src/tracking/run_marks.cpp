/*
 * Draws the run's marks on a frame: outlined text, the frame counter, slope-and-mass values and
 * axes, template and rotation rectangles, centroid crosses and the trail. Colours are BGR, so kRed
 * is (0, 0, 255). Each text is drawn black, then white over it, so it reads on light and dark
 * frames; texts are placed from the frame's bottom row upwards.
 */
#include "tracking/run_marks.h"

#include <cstdio>
#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

const cv::Scalar kBlack(0, 0, 0), kWhite(255, 255, 255), kRed(0, 0, 255), kGreen(0, 255, 0),
    kBlue(255, 0, 0), kYellow(0, 255, 255);

// Half sizes are truncated: width 5 spans x - 2 to x + 2 (5 pixels), width 6 spans x - 3 to x + 3
// (7 pixels).
void centredRect(cv::Mat& frame, cv::Point c, cv::Size s, const cv::Scalar& colour) {
  cv::rectangle(frame, {c.x - s.width / 2, c.y - s.height / 2},
                {c.x + s.width / 2, c.y + s.height / 2}, colour, 1, cv::LINE_8);
}

bool scaleColor(int chosenScale, cv::Scalar& colour) {
  // Outside 1 to 3 the colour is left as it is and false tells the caller to draw nothing.
  if (chosenScale < 1 || chosenScale > 3) return false;
  colour = chosenScale == 1 ? kGreen : chosenScale == 2 ? kBlue : kRed;
  return true;
}

}  // namespace

void putRunText(cv::Mat& frame, const std::string& text, cv::Point blackOrigin) {
  putRunText(frame, text, blackOrigin, blackOrigin + cv::Point(1, 1));
}

void putRunText(cv::Mat& frame, const std::string& text, cv::Point blackOrigin,
                cv::Point whiteOrigin) {
  cv::putText(frame, text, blackOrigin, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0, kBlack, 1,
              cv::LINE_AA);
  cv::putText(frame, text, whiteOrigin, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0, kWhite, 1,
              cv::LINE_AA);
}

std::string slopeText(const char* name, float slope) {
  char text[64];
  // Six decimals from %f; longer text is cut to 63 characters.
  std::snprintf(text, sizeof text, "%s: %f", name, static_cast<double>(slope));
  return text;
}

unsigned massPercent(float mass, float objectWidth) {
  if (objectWidth <= 0) return 0;
  // Truncated: mass 37 on width 50 gives 74.
  return static_cast<unsigned>(static_cast<int>(mass / objectWidth * 100.0f));
}

void drawSlopeMassMarks(cv::Mat& frame, const SlopeMassMarks& m) {
  const int h = frame.rows;
  // Rows 60, 89 and 118 above the bottom, 29 apart, above the counter at 31.
  putRunText(frame, slopeText("slope y", m.slopeY), {29, h - 60}, {30, h - 59});
  putRunText(frame, slopeText("slope x", m.slopeX), {29, h - 89}, {30, h - 90});
  putRunText(frame, "mass %: " + std::to_string(massPercent(m.mass, m.objectWidth)), {29, h - 118},
             {30, h - 119});
  // A point not found, (-1, -1), lies off the frame and cv::line clips the axis.
  const auto at = [](cv::Point2f p) {
    return cv::Point(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  cv::line(frame, at(m.top), at(m.bottom), kGreen, 1, cv::LINE_8);
  cv::line(frame, at(m.left), at(m.right), kGreen, 1, cv::LINE_8);
}

void drawFrameCounter(cv::Mat& frame, int frameNumber, int frameCount) {
  putRunText(frame, "frame " + std::to_string(frameNumber) + "/" + std::to_string(frameCount),
             {29, frame.rows - 31});
}

cv::Scalar rotationStepColor(int step) {
  switch (step) {
    case 1:
      return kGreen;
    case 2:
      return kBlue;
    case 3:
      return kYellow;
    case 4:
      return kRed;
    default:
      return kBlack;
  }
}

void drawRotationMarker(cv::Mat& frame, const TemplateMarks& m) {
  centredRect(frame, m.at, m.templ, rotationStepColor(m.rotationStep));
  centredRect(frame, m.at, m.window, kWhite);
  // rotationDir 1 puts the strokes left of the point, any other value right.
  const int side = m.rotationDir == 1 ? -1 : 1;
  // Strokes from 10 pixels out and 5 up or down meet at a tip 15 pixels out, forming an arrowhead.
  const cv::Point tip = m.at + cv::Point(15 * side, 0);
  cv::line(frame, tip, m.at + cv::Point(10 * side, -5), kRed, 2, cv::LINE_8);
  cv::line(frame, tip, m.at + cv::Point(10 * side, 5), kRed, 2, cv::LINE_8);
}

void drawTemplateMarks(cv::Mat& frame, const TemplateMarks& m) {
  // With the search limit, chosenScale 4 marks a turned match; without it only the cross is drawn.
  if (m.searchLimit && m.chosenScale == 4) {
    drawRotationMarker(frame, m);
  } else if (m.searchLimit) {
    cv::Scalar colour = kGreen;
    // Without zoom search the rectangle is always green; with it, only scales 1 to 3 draw one, in
    // their colour.
    if (!m.zoomSearch || scaleColor(m.chosenScale, colour))
      centredRect(frame, m.at, m.templ, colour);
    if (m.zoomSearch) centredRect(frame, m.at, m.window, kWhite);
  }
  // The 30-pixel cross goes last so it sits on top of the rectangles.
  cv::line(frame, m.at - cv::Point(15, 0), m.at + cv::Point(15, 0), kRed, 2, cv::LINE_8);
  cv::line(frame, m.at - cv::Point(0, 15), m.at + cv::Point(0, 15), kRed, 2, cv::LINE_8);
}

void drawCentroidCross(cv::Mat& frame, cv::Point p, bool flagged) {
  // A coordinate of 0 or less counts as no point.
  if (p.x <= 0 || p.y <= 0) return;
  // (0, 255, 255) is yellow in BGR.
  const cv::Scalar colour = flagged ? cv::Scalar(0, 255, 255) : kRed;
  cv::line(frame, p - cv::Point(10, 0), p + cv::Point(10, 0), colour, 2, cv::LINE_8);
  cv::line(frame, p - cv::Point(0, 10), p + cv::Point(0, 10), colour, 2, cv::LINE_8);
}

void addTrail(cv::Mat& frame, cv::Point reported, cv::Point previous) {
  if (reported.x <= 0 || reported.y <= 0 || previous.x <= 0 || previous.y <= 0) return;
  // A new zero layer each call, so earlier segments never build up on it.
  cv::Mat layer = cv::Mat::zeros(frame.size(), frame.type());
  cv::line(layer, reported, previous, kBlue, 3, cv::LINE_8);
  // The add saturates at 255, so the trail brightens the blue channel instead of replacing the
  // pixels.
  cv::add(frame, layer, frame);
}

}  // namespace zv
