/*
 * Decides whether a tracked frame is lost by comparing its match error or object pixel count with
 * a robust baseline of the run's recent found frames, held in LostRuleState. Accepted values enter
 * bounded deques. judgeMatchError and markLost set lostLast, which makes the next match limit
 * stricter by refindFraction. matchErrorLimit and refreshErrorLimit read the same state for the
 * coming frame.
 */
#include "tracking/lost_rule.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zv {

namespace {

// nth_element reorders its range, so the vector is taken by value; an even size yields the upper
// middle value, so {1, 5, 3, 9} gives 5, and an empty vector gives 0.
template <class T>
double median(std::vector<T> v) {
  if (v.empty()) return 0.0;
  const std::size_t mid = v.size() / 2;
  std::nth_element(v.begin(), v.begin() + mid, v.end());
  return static_cast<double>(v[mid]);
}

template <class T>
void keepRecent(std::deque<T>& recent, T value, int frames) {
  recent.push_back(value);
  while (static_cast<int>(recent.size()) > std::max(frames, 1)) recent.pop_front();
}

// With the defaults and recent errors 0.02, 0.03 and 0.04, the median is 0.03 and the deviations
// 0.01, 0, 0.01 have median 0.01, so the limit is 3 x 0.03 + 8 x 0.01 = 0.17, above the floor of
// 0.1.
double baselineLimit(const LostRuleOptions& o, const LostRuleState& s) {
  if (static_cast<int>(s.errors.size()) < o.leastFrames) return std::max(o.firstLimit, o.floor);
  const std::vector<double> errors(s.errors.begin(), s.errors.end());
  const double m = median(errors);
  std::vector<double> deviations;
  for (double e : errors) deviations.push_back(std::abs(e - m));
  return std::max(o.floor, o.medianFactor * m + o.spreadFactor * median(deviations));
}

double runLimit(const LostRuleOptions& o, const LostRuleState& s, bool jumped = false) {
  // After a lost frame or a jump the limit shrinks by refindFraction, so 0.17 becomes 0.085 at the
  // defaults; the floor applies only before this factor.
  return baselineLimit(o, s) * (s.lostLast || jumped ? o.refindFraction : 1.0);
}

LostVerdict remembered(LostRuleState& s, LostVerdict v) {
  s.lostLast = v.lost;
  return v;
}

}  // namespace

double matchErrorLimit(const LostRuleOptions& o, const LostRuleState& s) {
  const double limit = runLimit(o, s);
  return o.userLimit ? std::min(*o.userLimit, limit) : limit;
}

double refreshErrorLimit(const LostRuleOptions& o, const LostRuleState& s) {
  return o.poorFraction * matchErrorLimit(o, s);
}

LostVerdict judgeMatchError(const LostRuleOptions& o, LostRuleState& s, double error, bool valid,
                            bool jumped) {
  if (!valid) return remembered(s, {true, LostReason::kNoObject});
  if (o.userLimit && error >= *o.userLimit) return remembered(s, {true, LostReason::kAboveLimit});
  if (error >= runLimit(o, s, jumped)) return remembered(s, {true, LostReason::kAboveRun});
  keepRecent(s.errors, error, o.baselineFrames);
  return remembered(s, {});
}

void markLost(LostRuleState& s) {
  s.lostLast = true;
}

LostVerdict judgePixelCount(const LostRuleOptions& o, LostRuleState& s, long long count) {
  if (count <= 0) return {true, LostReason::kNoObject};
  if (static_cast<int>(s.counts.size()) >= o.leastFrames) {
    const double m = median(std::vector<long long>(s.counts.begin(), s.counts.end()));
    if (count < o.countFraction * m) return {true, LostReason::kCountCollapse};
  }
  keepRecent(s.counts, count, o.baselineFrames);
  return {};
}

bool wholeFrameStep(int lostSteps, int every) {
  // With every = 3, lost steps 1, 4, 7 and so on search the whole frame, while steps 2, 3, 5 and 6
  // do not.
  return lostSteps > 0 && (lostSteps - 1) % std::max(every, 1) == 0;
}

std::optional<double> userMatchLimit(float matchThreshold) {
  if (matchThreshold >= 1.0f) return std::nullopt;
  return matchThreshold;
}

LostRuleOptions templateLostRule(float matchThreshold) {
  LostRuleOptions o;
  o.userLimit = userMatchLimit(matchThreshold);
  return o;
}

LostRuleOptions matcherLostRule(float matchThreshold) {
  LostRuleOptions o;
  o.userLimit = userMatchLimit(matchThreshold);
  // A mean difference of 10 grey levels, 25 before the run has a baseline.
  o.floor = 10.0 / 256.0;
  o.firstLimit = 25.0 / 256.0;
  return o;
}

}  // namespace zv
