#include "tracking/run_marks.h"

#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

const cv::Scalar kBlack(0, 0, 0), kWhite(255, 255, 255), kRed(0, 0, 255), kGreen(0, 255, 0),
    kBlue(255, 0, 0), kYellow(0, 255, 255);

void centredRect(cv::Mat& frame, cv::Point c, cv::Size s, const cv::Scalar& colour) {
  cv::rectangle(frame, {c.x - s.width / 2, c.y - s.height / 2},
                {c.x + s.width / 2, c.y + s.height / 2}, colour, 1, cv::LINE_8);
}

bool scaleColor(int chosenScale, cv::Scalar& colour) {
  if (chosenScale < 1 || chosenScale > 3) return false;
  colour = chosenScale == 1 ? kGreen : chosenScale == 2 ? kBlue : kRed;
  return true;
}

}  // namespace

void putRunText(cv::Mat& frame, const std::string& text, cv::Point blackOrigin) {
  for (int pass = 0; pass < 2; ++pass)
    cv::putText(frame, text, blackOrigin + cv::Point(pass, pass), cv::FONT_HERSHEY_COMPLEX_SMALL,
                1.0, pass == 0 ? kBlack : kWhite, 1, cv::LINE_AA);
}

void drawFrameCounter(cv::Mat& frame, int frameIndex, int frameCount) {
  putRunText(frame,
             "frame " + std::to_string(static_cast<unsigned>(frameIndex)) + "/" +
                 std::to_string(static_cast<unsigned>(frameCount)),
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
  const int side = m.rotationDir == 1 ? -1 : 1;
  const cv::Point tip = m.at + cv::Point(15 * side, 0);
  cv::line(frame, tip, m.at + cv::Point(10 * side, -5), kRed, 2, cv::LINE_8);
  cv::line(frame, tip, m.at + cv::Point(10 * side, 5), kRed, 2, cv::LINE_8);
}

void drawTemplateMarks(cv::Mat& frame, const TemplateMarks& m) {
  if (m.searchLimit && m.chosenScale == 4) {
    drawRotationMarker(frame, m);
  } else if (m.searchLimit) {
    cv::Scalar colour = kGreen;
    if (!m.zoomSearch || scaleColor(m.chosenScale, colour))
      centredRect(frame, m.at, m.templ, colour);
    if (m.zoomSearch) centredRect(frame, m.at, m.window, kWhite);
  }
  cv::line(frame, m.at - cv::Point(15, 0), m.at + cv::Point(15, 0), kRed, 2, cv::LINE_8);
  cv::line(frame, m.at - cv::Point(0, 15), m.at + cv::Point(0, 15), kRed, 2, cv::LINE_8);
}

void drawCentroidCross(cv::Mat& frame, cv::Point p, bool flagged) {
  if (p.x <= 0 || p.y <= 0) return;
  const cv::Scalar colour = flagged ? cv::Scalar(0, 255, 255) : kRed;
  cv::line(frame, p - cv::Point(10, 0), p + cv::Point(10, 0), colour, 2, cv::LINE_8);
  cv::line(frame, p - cv::Point(0, 10), p + cv::Point(0, 10), colour, 2, cv::LINE_8);
}

void addTrail(cv::Mat& frame, cv::Point reported, cv::Point previous) {
  if (reported.x <= 0 || reported.y <= 0 || previous.x <= 0 || previous.y <= 0) return;
  cv::Mat layer = cv::Mat::zeros(frame.size(), frame.type());
  cv::line(layer, reported, previous, kBlue, 3, cv::LINE_8);
  cv::add(frame, layer, frame);
}

}  // namespace zv
