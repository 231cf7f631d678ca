#include "engine/lost_decision.h"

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
  return m;
}

LostVerdict LostDecision::judgeMatch(double error, bool valid) {
  if (cut_) {
    markLost(state_);
    return {true, LostReason::kShotCut};
  }
  return judgeMatchError(options_, state_, error, valid);
}

LostVerdict LostDecision::judgeCount(long long count) {
  if (cut_) return {true, LostReason::kShotCut};
  return judgePixelCount(options_, state_, count);
}

}  // namespace zv
