// What a template tracker with a zoom search knows of the object's size and
// turn, against the first (picked) template: measured every found frame
// against the current template, then against the picked one while the
// object still looks as it was picked, so the roundings of the refreshes do
// not add up. A refresh cuts the template at the measured size and keeps what
// it holds; the next measure is that plus the change since the cut.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "tracking/fine_scale_turn.h"

namespace zv {

// A template's grey on a grid of samples.
struct SampledTemplate {
  std::vector<cv::Point> samples;
  std::vector<float> grey;
  cv::Size size;
};

// The grey (B + G + R) / 3 of `templ` (8-bit BGR) every `step` pixels.
SampledTemplate sampledGreyOf(const cv::Mat& templ, int step);

// The grid the size and turn are measured with: about 16 samples across the
// template's shorter side, dense enough for a small template's measure.
int sizeSampleStep(cv::Size templ);

struct SizeTurnTrack {
  double measuredScale = 1.0;  // the object's size; 1 = the picked template's
  double measuredTurn = 0.0;   // its turn in degrees, counter-clockwise
  cv::Point2d shift;           // the measured centre off the centre of the match
  double templateScale = 1.0;  // what the current template holds
  double templateTurn = 0.0;
  double relativeScale = 1.0;  // the last measure against the current template
  double relativeTurn = 0.0;
  SampledTemplate picked;
};

// A found match: `current` probes the current template at the match's
// centre; `start` is where the search left size and turn against it.
void measureSizeTurn(const cv::Mat& frame, const ScaleTurnProbe& current, ScaleTurn start,
                     SizeTurnTrack& track);

// The current template was cut from this frame at the measured size.
void templateCut(SizeTurnTrack& track);

// The first template's shape at the measured size, centred on `matchCentre`
// moved by the measured shift.
cv::Rect measuredWindow(const SizeTurnTrack& track, cv::Point2d matchCentre, cv::Size first);

}  // namespace zv
