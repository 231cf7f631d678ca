#include "stabilization/shake_segment.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace zv {

namespace {

// Motion in one direction that goes on from the previous frame: the states
// without a direction and the same direction take it up; the opposite
// direction turns the motion unsteady.
struct SteadyRule {
  bool holds;
  int direction;
  int opposite;
};

int applySteadyRule(int state, const SteadyRule& rule) {
  if (!rule.holds) return state;
  if (state == kNoMotionYet || state == rule.direction || state == kUnsteady) return rule.direction;
  return state == rule.opposite ? kUnsteady : state;
}

bool oppositeSigns(int a, int b) {
  return (a > 0 && b < 0) || (a < 0 && b > 0);
}

bool isHorizontal(int state) {
  return state == kSteadyRight || state == kSteadyLeft;
}

bool isVertical(int state) {
  return state == kSteadyDown || state == kSteadyUp;
}

bool driftExceeded(const ShakeSegment& s, int driftLimit) {
  const int last = s.length() - 1;
  for (int i = 0; i < last; ++i) {
    const cv::Point e = remainingShake(s.path[i], s.sum, rampWeight(i, last - 1));
    if (std::abs(e.x) > driftLimit || std::abs(e.y) > driftLimit) return true;
  }
  return false;
}

}  // namespace

int nextMotionState(int state, cv::Point d, cv::Point previous) {
  const std::array<SteadyRule, 4> rules{{
      {d.x > 0 && previous.x >= 0, kSteadyRight, kSteadyLeft},
      {d.x < 0 && previous.x <= 0, kSteadyLeft, kSteadyRight},
      {d.y > 0 && previous.y >= 0, kSteadyDown, kSteadyUp},
      {d.y < 0 && previous.y <= 0, kSteadyUp, kSteadyDown},
  }};
  for (const SteadyRule& rule : rules) state = applySteadyRule(state, rule);
  // A reversal on one axis spoils the steadiness of that axis and of a
  // segment without a direction, but not a steady motion along the other axis.
  if (oppositeSigns(d.x, previous.x) && !isVertical(state)) state = kUnsteady;
  if (oppositeSigns(d.y, previous.y) && !isHorizontal(state)) state = kUnsteady;
  return state;
}

float rampWeight(int i, int last) {
  const float t = static_cast<float>(i) / static_cast<float>(last);
  const float onePlusT = 1.0f + t;
  return static_cast<float>(0.5 * (1.0 + std::cos(M_PI * onePlusT)));
}

cv::Point remainingShake(cv::Point path, cv::Point sum, float weight) {
  return {static_cast<int>(static_cast<float>(path.x) - static_cast<float>(sum.x) * weight),
          static_cast<int>(static_cast<float>(path.y) - static_cast<float>(sum.y) * weight)};
}

void addSegmentFrame(ShakeSegment& s, cv::Point d, int driftLimit) {
  const int k = s.length();
  s.deltas.push_back(d);
  s.sum += d;
  s.path.push_back(s.sum);
  if (k >= 1) s.motionState = nextMotionState(s.motionState, d, s.deltas[k - 1]);
  // Only unsteady motion lets the drift close a segment, so the ramp values
  // are computed only then.
  if (k >= 2 && s.motionState == kUnsteady && driftExceeded(s, driftLimit)) s.end = true;
  if (s.length() >= kSegmentCapacity) s.end = true;
}

std::vector<cv::Point> closeSegment(ShakeSegment& s) {
  const int count = s.length();
  std::vector<cv::Point> shake;
  shake.reserve(count);
  for (int i = 0; i < count; ++i)
    shake.push_back(count == 1 ? s.path[0]
                               : remainingShake(s.path[i], s.sum, rampWeight(i, count - 1)));
  s = ShakeSegment{};
  return shake;
}

}  // namespace zv
