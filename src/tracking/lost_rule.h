// The one rule that makes a frame lost, relative to the run itself: a match
// error far above the errors of the run's recent found frames, a count of
// object pixels that collapses against its recent counts, or a shot cut.
// A limit the user has set stays an upper bound; without one (the start
// value of the match accuracy) the run-relative rule decides alone.
//
// The baseline is robust: the median of the recent found errors plus a
// multiple of their median absolute deviation, so one odd frame moves it
// little. It never falls below an absolute floor, so that a run of
// near-perfect matches does not make every ordinary wobble a loss.
#pragma once

#include <deque>
#include <optional>

namespace zv {

enum class LostReason {
  kNone,           // found
  kAboveLimit,     // the error reached the limit the user set
  kAboveRun,       // the error lies far above the run's recent found errors
  kCountCollapse,  // far fewer object pixels than on the recent found frames
  kNoObject,       // no evidence at all: no pixel, no valid position
  kShotCut,        // the picture changed shot
};

struct LostRuleOptions {
  std::optional<double> userLimit;  // an error at or above it is lost
  double floor = 0.1;               // the run-relative limit is never lower
  double firstLimit = 0.3;          // the limit before the run has a baseline
  double medianFactor = 3.0;        // limit = factor x median + spread x deviation
  double spreadFactor = 8.0;
  int baselineFrames = 30;     // the recent found frames the baseline is taken over
  int leastFrames = 3;         // found frames needed before the baseline counts
  double countFraction = 0.3;  // fewer pixels than this part of the recent median is lost
  // A found frame whose error lies above this part of the limit is poor:
  // found, but no template is refreshed from it.
  double poorFraction = 0.9;
  // After a lost frame the object is found again only below this part of the
  // limit: a search of the whole frame meets many places that look a little
  // like the object, and the object itself matches as well as it did before.
  double refindFraction = 0.5;
  // A lost object is searched for over the whole frame on the first frame
  // after the loss and on every this many frames after it, near its last
  // place on the frames between: the whole frame costs many windows, an
  // object out of view mostly stays out for a while, and the covering of a
  // lost object goes on meanwhile. One back in view elsewhere is found at
  // most this many frames minus one late.
  int wholeFrameEvery = 3;
};

// The recent evidence of found frames; one instance per run.
struct LostRuleState {
  std::deque<double> errors;
  std::deque<long long> counts;
  bool lostLast = false;  // the last frame judged was lost
};

struct LostVerdict {
  bool lost = false;
  LostReason reason = LostReason::kNone;
};

// The match error at or above which the next frame is lost; after a lost
// frame the stricter limit of finding the object again.
double matchErrorLimit(const LostRuleOptions& options, const LostRuleState& state);

// Below this a found match may refresh the template.
double refreshErrorLimit(const LostRuleOptions& options, const LostRuleState& state);

// Judges a frame's match error against the limit and, when found, keeps it
// for the baseline. `valid` is false when no position could be compared.
// Every verdict is remembered for the limit of the next frame.
// `jumped`: the match lies far from where the object was last found, which
// is judged like finding a lost object again.
LostVerdict judgeMatchError(const LostRuleOptions& options, LostRuleState& state, double error,
                            bool valid = true, bool jumped = false);

// Judges a frame's count of object pixels and, when found, keeps it.
LostVerdict judgePixelCount(const LostRuleOptions& options, LostRuleState& state, long long count);

// A frame lost for a reason outside the evidence (a shot cut).
void markLost(LostRuleState& state);

// The user's limit of a match accuracy: none at the start value, where the
// threshold (about 1.0) is reached by no score.
std::optional<double> userMatchLimit(float matchThreshold);

// Whether a tracker that found nothing on the last `lostSteps` steps in a
// row searches the whole frame on this one: on the first step after the loss
// and on every `every`-th after it.
bool wholeFrameStep(int lostSteps, int every);

// The options of the template tracker's normalized squared differences and
// of the sub-sampled matcher's mean grey difference (in 256ths).
LostRuleOptions templateLostRule(float matchThreshold);
LostRuleOptions matcherLostRule(float matchThreshold);

}  // namespace zv
