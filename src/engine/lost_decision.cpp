#include "engine/lost_decision.h"

#include <algorithm>
#include <cmath>

namespace zv {

LostDecision::LostDecision(const TrackerPlan& t)
    : options_(t.kind == TrackerKind::kMatcher ? matcherLostRule(t.matchThreshold)
                                               : templateLostRule(t.matchThreshold)) {}

void LostDecision::beginFrame(const cv::Mat& frame) {
  cut_ = cuts_.cutAt(frame);
}

MatchLimits LostDecision::matchLimits(double speed) const {
  MatchLimits m;
  // On a cut no match counts: the object is searched for again from the
  // next frame on.
  m.lost = cut_ ? 0.0f : static_cast<float>(matchErrorLimit(options_, state_));
  m.refresh = static_cast<float>(refreshErrorLimit(options_, state_));
  // Two frames of the recent speed: the object may speed up.
  m.leastMargin = static_cast<int>(std::ceil(2.0 * speed));
  m.wholeFrameEvery = options_.wholeFrameEvery;
  return m;
}

LostVerdict LostDecision::judgeMatch(double error, bool valid, cv::Point at, cv::Size size,
                                     double speed) {
  if (cut_) {
    markLost(state_);
    return {true, LostReason::kShotCut};
  }
  // Farther than half the object and three frames of its speed.
  const double reach = std::max(size.width, size.height) / 2.0 + 3.0 * speed;
  const bool jumped = lastFound_ && cv::norm(at - *lastFound_) > reach;
  const LostVerdict v = judgeMatchError(options_, state_, error, valid, jumped);
  if (!v.lost) lastFound_ = at;
  return v;
}

LostVerdict LostDecision::judgeCount(long long count) {
  if (cut_) return {true, LostReason::kShotCut};
  return judgePixelCount(options_, state_, count);
}

}  // namespace zv
