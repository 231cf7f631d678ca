#include "tracking/size_turn_track.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

// A measure against the picked template is taken while its mean difference
// stays within this many grey levels of the measure against the current one
// (or twice that measure's difference): beyond, the object no longer looks
// as it was picked.
constexpr double kPickedLooksAlike = 8.0;

}  // namespace

int sizeSampleStep(cv::Size templ) {
  return std::max(1, std::min(templ.width, templ.height) / 16);
}

SampledTemplate sampledGreyOf(const cv::Mat& templ, int step) {
  SampledTemplate t;
  t.size = templ.size();
  step = std::max(1, step);
  for (int y = 0; y < templ.rows; y += step)
    for (int x = 0; x < templ.cols; x += step) {
      const cv::Vec3b& p = templ.at<cv::Vec3b>(y, x);
      t.samples.emplace_back(x, y);
      t.grey.push_back(static_cast<float>(p[0] + p[1] + p[2]) / 3.0f);
    }
  return t;
}

void measureSizeTurn(const cv::Mat& frame, const ScaleTurnProbe& current, ScaleTurn start,
                     SizeTurnTrack& t) {
  // The last measure against the same template is the better start when the
  // search's steps lie further off (a fixed template, a slow change).
  const ScaleTurn last{t.relativeScale, current.turn ? t.relativeTurn : 0.0, {}};
  if (scaleTurnError(frame, current, last) < scaleTurnError(frame, current, start)) start = last;
  const ScaleTurn m = measureScaleTurn(frame, current, start);
  t.relativeScale = m.scale;
  t.relativeTurn = m.degrees;
  t.shift = m.shift;
  t.measuredScale = t.templateScale * m.scale;
  t.measuredTurn = t.templateTurn + m.degrees;
  if (t.picked.samples.empty()) return;
  const double currentError = scaleTurnError(frame, current, m);
  ScaleTurnProbe picked = current;
  picked.samples = &t.picked.samples;
  picked.grey = t.picked.grey.data();
  picked.templ = t.picked.size;
  picked.centre += m.shift;
  const ScaleTurn a = measureScaleTurn(frame, picked, {t.measuredScale, t.measuredTurn, {}});
  const double pickedError = scaleTurnError(frame, picked, a);
  if (pickedError > std::max(2.0 * currentError, currentError + kPickedLooksAlike)) return;
  t.measuredScale = a.scale;
  t.measuredTurn = a.degrees;
  t.shift += a.shift;
}

void templateCut(SizeTurnTrack& t) {
  t.templateScale = t.measuredScale;
  t.templateTurn = t.measuredTurn;
  t.relativeScale = 1.0;
  t.relativeTurn = 0.0;
}

cv::Rect measuredWindow(const SizeTurnTrack& t, cv::Point2d matchCentre, cv::Size first) {
  const cv::Point2d centre = matchCentre + t.shift;
  const int w = std::max(1, static_cast<int>(std::lround(first.width * t.measuredScale)));
  const int h = std::max(1, static_cast<int>(std::lround(first.height * t.measuredScale)));
  return {static_cast<int>(std::lround(centre.x - w / 2.0)),
          static_cast<int>(std::lround(centre.y - h / 2.0)), w, h};
}

}  // namespace zv
