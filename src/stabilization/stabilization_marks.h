// What the stabilization stage draws on its preview of the selection frame:
// the frame centre, the drift limit, the search margins, the angle pointer
// and, for the zoom and rotation method, the clicked and the centred
// reference rectangle.
#pragma once

#include <opencv2/core.hpp>

#include "state/click_rectangle.h"

namespace zv {

struct StabilizationPreview {
  float frameWidth = 0.0f;
  float frameHeight = 0.0f;
  int marginX = 0;  // StabParam1
  int marginY = 0;  // StabParam2
  int driftLimit = 0;
  float angle = 0.0f;         // degrees
  bool invert = false;        // margins are overhangs: the margin rectangle is red
  bool zoomRotation = false;  // RunMode 5: both reference rectangles are drawn
  ClickRectangle clicked;
};

// The marks of one pass, 8-connected, in the order the stage draws them.
void drawStabilizationPreview(cv::Mat& image, const StabilizationPreview& p);

// The marks of the frame loop: the found reference area in green and a red
// cross on its centre.
void drawReferenceMarks(cv::Mat& frame, cv::Point tracked, cv::Size templ);

}  // namespace zv
