/*
 * Refines scale, turn and shift of a match by coordinate descent. scaleTurnError maps the
 * template's samples into the frame and averages their absolute grey differences, reading the
 * frame bilinearly. measureScaleTurn moves one step at a time along each axis, within the reach
 * set by the probe, while the error falls. It then adds a fraction of each step, fitted from the
 * errors on either side.
 */
#include "tracking/fine_scale_turn.h"

#include <algorithm>
#include <cmath>

#include "effects/subpixel_match.h"

namespace zv {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The descent ends after this many moves, far beyond what the reach allows.
constexpr int kMostMoves = 80;

double greyAt(const cv::Mat& frame, int x, int y) {
  const cv::Vec3b& p =
      frame.at<cv::Vec3b>(std::clamp(y, 0, frame.rows - 1), std::clamp(x, 0, frame.cols - 1));
  // Grey is the plain mean of the three channels. Coordinates past the frame are clamped to its
  // edge pixels.
  return (p[0] + p[1] + p[2]) / 3.0;
}

// The frame's grey between its pixels, bilinear.
double greyBetween(const cv::Mat& frame, double x, double y) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const double top = greyAt(frame, x0, y0) * (1 - fx) + greyAt(frame, x0 + 1, y0) * fx;
  const double bottom = greyAt(frame, x0, y0 + 1) * (1 - fx) + greyAt(frame, x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

// The farthest sample from the template's centre, in template pixels.
double farthestSample(const ScaleTurnProbe& p) {
  // Starting at 1 keeps the radius at least 1, so the step divisions never divide by zero.
  double r = 1.0;
  for (const cv::Point& s : *p.samples)
    r = std::max(r, std::hypot(s.x - p.templ.width / 2.0, s.y - p.templ.height / 2.0));
  return r;
}

}  // namespace

double scaleTurnError(const cv::Mat& frame, const ScaleTurnProbe& p, ScaleTurn at) {
  const std::vector<cv::Point>& samples = *p.samples;
  // With no samples the error is 256, above any mean difference of 8-bit grey.
  if (samples.empty()) return 256.0;
  const double t = at.degrees * kPi / 180.0;
  // Counter-clockwise on the screen, whose y points down.
  const double c = at.scale * std::cos(t), s = at.scale * std::sin(t);
  const double hw = p.templ.width / 2.0, hh = p.templ.height / 2.0;
  double sum = 0.0;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const double dx = samples[k].x - hw, dy = samples[k].y - hh;
    const double x = p.centre.x + at.shift.x + dx * c + dy * s;
    // At 90 degrees and scale 1, c is 0 and s is 1. A sample one pixel right of centre then lands
    // one pixel up, which is counter-clockwise on the screen.
    const double y = p.centre.y + at.shift.y - dx * s + dy * c;
    sum += std::fabs(greyBetween(frame, x, y) - p.grey[k]);
  }
  return sum / static_cast<double>(samples.size());
}

ScaleTurn measureScaleTurn(const cv::Mat& frame, const ScaleTurnProbe& p, ScaleTurn start) {
  if (p.samples == nullptr || p.samples->empty()) return start;
  const double r = farthestSample(p);
  // A step at the farthest sample, and of the centre.
  const double scaleStep = p.stepPixels / r;
  const double turnStep = std::atan(p.stepPixels / r) * 180.0 / kPi;
  std::vector<ScaleTurn> steps{
      {scaleStep, 0.0, {}}, {0.0, 0.0, {p.stepPixels, 0.0}}, {0.0, 0.0, {0.0, p.stepPixels}}};
  if (p.turn) steps.push_back({0.0, turnStep, {}});
  auto error = [&](const ScaleTurn& a) { return scaleTurnError(frame, p, a); };
  auto moved = [](const ScaleTurn& a, const ScaleTurn& step, double by) {
    return ScaleTurn{a.scale + by * step.scale, a.degrees + by * step.degrees,
                     a.shift + by * step.shift};
  };
  auto withinReach = [&](const ScaleTurn& a) {
    const cv::Point2d d = a.shift - start.shift;
    return std::fabs(a.scale - start.scale) <= p.scaleReach &&
           std::fabs(a.degrees - start.degrees) <= p.turnReach &&
           std::max(std::fabs(d.x), std::fabs(d.y)) <= p.shiftReach;
  };
  ScaleTurn at = start;
  double least = error(at);
  // Each move tries plus and minus every step and keeps the single best move that stays within
  // reach. The loop ends when no move lowers the error.
  for (int move = 0; move < kMostMoves; ++move) {
    ScaleTurn next = at;
    double nextError = least;
    for (const ScaleTurn& step : steps)
      for (double by : {1.0, -1.0}) {
        const ScaleTurn a = moved(at, step, by);
        if (!withinReach(a)) continue;
        const double e = error(a);
        if (e < nextError) next = a, nextError = e;
      }
    if (!(nextError < least)) break;
    at = next;
    least = nextError;
  }
  // The fraction of each step from the V of the differences on either side.
  ScaleTurn fine = at;
  for (const ScaleTurn& step : steps) {
    // The two neighbours are evaluated without the reach check. Each axis gets its own fraction,
    // and the fractions are added together to the final result.
    const double f = peakFraction(error(moved(at, step, -1.0)), least, error(moved(at, step, 1.0)),
                                  CostShape::kAbsolute);
    fine = moved(fine, step, f);
  }
  return fine;
}

}  // namespace zv
