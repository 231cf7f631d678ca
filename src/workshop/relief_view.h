// The relief view: the filtered picture drawn as a tilted, rotated surface in
// which every pixel is lifted by a height taken from its own colour, nearer
// parts hiding farther ones. The canvas is black where nothing lands; its
// size follows the angle, the tilt and the height.
//
// Arithmetic in single precision where the view's constants are single
// precision; positions are truncated toward zero. A cell of the canvas is
// written once per pass (the bottom rows, nearest the viewer, first); in the
// gap-filling modes the second pass, along the columns, may overwrite what the
// first pass wrote, once. Writes that would land outside the canvas are
// dropped.
#pragma once

#include <opencv2/core.hpp>

namespace zv {

enum ReliefModeNumber : int {
  kReliefOff = 0,
  kReliefInverse = 1,         // inverse mapping
  kReliefForward = 2,         // forward mapping (may leave holes)
  kReliefGapFilling = 3,      // inverse mapping, gaps filled by interpolation
  kReliefBilinearFilling = 4  // as 3, the source sampled bilinearly
};

struct ReliefSettings {
  int mode = kReliefOff;
  int height = 0;  // 0..510: lift of a colour value of 255 at full tilt
  int angle = 10;  // degrees, 0..90
  int tilt = 100;  // 1..100; 100 seen from straight above (a 0 counts as 1)
  int source = 0;  // 0..9: which colour quantity becomes the height
  bool invert = false;
};

// The height a pixel (blue, green, red) gets from the chosen source, 0..255,
// after the invert switch.
int reliefHeight(const cv::Vec3b& pixel, int source, bool invert);

// The canvas of the view for a source picture of this size: (canvasW + 3) x
// (canvasH + 3).
cv::Size reliefCanvasSize(const ReliefSettings& settings, cv::Size source);

// The view of `source` (8-bit blue-green-red); mode 0 returns a copy.
cv::Mat renderRelief(const cv::Mat& source, const ReliefSettings& settings);

}  // namespace zv
