// The motion states, the ramp and the closing of the segments of the
// reference-area stabilization.
#include "stabilization/shake_segment.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(MotionState, FollowsTheDirectionOfConsecutiveMotions) {
  struct Case {
    int state;
    cv::Point d, previous;
    int expected;
  };
  const Case cases[] = {
      {kNoMotionYet, {0, 0}, {0, 0}, kNoMotionYet},
      {kNoMotionYet, {2, 0}, {0, 0}, kSteadyRight},
      {kNoMotionYet, {2, 0}, {-1, 0}, kUnsteady},  // a reversal
      {kSteadyRight, {1, 0}, {3, 0}, kSteadyRight},
      {kSteadyLeft, {1, 0}, {0, 0}, kUnsteady},   // steady the other way
      {kUnsteady, {1, 0}, {0, 0}, kSteadyRight},  // steady again
      {kUnsteady, {0, -1}, {0, -4}, kSteadyUp},
      {kNoMotionYet, {0, 3}, {0, 0}, kSteadyDown},
      {kSteadyDown, {0, -1}, {0, 0}, kUnsteady},
      {kSteadyRight, {0, 1}, {0, 0}, kSteadyRight},  // a steady x stays through motion in y
      {kSteadyRight, {1, 1}, {0, 0}, kSteadyRight},
      {kSteadyRight, {1, -1}, {1, 1}, kSteadyRight},  // a vertical reversal keeps a steady x
      {kNoMotionYet, {0, -1}, {0, 1}, kUnsteady},     // but spoils a start without direction
      {kSteadyDown, {1, 1}, {-1, 1}, kSteadyDown},    // a horizontal reversal keeps a steady y
      {kSteadyUp, {-1, 0}, {1, 0}, kSteadyUp},
      {kSteadyRight, {0, 0}, {5, 5}, kSteadyRight},  // no motion changes nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(nextMotionState(c.state, c.d, c.previous), c.expected)
        << "state " << c.state << " d " << c.d << " previous " << c.previous;
}

TEST(Ramp, RisesAsARaisedCosineFromNothingToTheWholeMotion) {
  EXPECT_FLOAT_EQ(rampWeight(0, 8), 0.0f);
  EXPECT_FLOAT_EQ(rampWeight(4, 8), 0.5f);
  EXPECT_FLOAT_EQ(rampWeight(8, 8), 1.0f);
  EXPECT_NEAR(rampWeight(2, 8), 0.1464466, 1e-6);
  EXPECT_NEAR(rampWeight(6, 8), 0.8535534, 1e-6);
  // Truncated toward zero on both sides.
  EXPECT_EQ(remainingShake({7, -7}, {10, -10}, 0.25f), cv::Point(4, -4));
  EXPECT_EQ(remainingShake({0, 0}, {3, -3}, 0.5f), cv::Point(-1, 1));
}

ShakeSegment segmentOf(const std::vector<cv::Point>& deltas, int driftLimit) {
  ShakeSegment s;
  for (const cv::Point& d : deltas) addSegmentFrame(s, d, driftLimit);
  return s;
}

TEST(Segment, OneFrameKeepsItsOwnMotionAndALongerOneEndsAtNothing) {
  ShakeSegment one = segmentOf({{3, -2}}, 100);
  EXPECT_EQ(closeSegment(one), (std::vector<cv::Point>{{3, -2}}));
  EXPECT_EQ(one.length(), 0);

  // Path (1, 0), (3, 1), (3, 4), (7, 4): the ramp takes 0, 1/4, 3/4 and all
  // of the total off the path; in single precision the middle weights come
  // out a hair above 1/4 and 3/4, so 4 - 4 * 3/4 truncates to 0.
  ShakeSegment four = segmentOf({{1, 0}, {2, 1}, {0, 3}, {4, 0}}, 100);
  EXPECT_EQ(four.sum, cv::Point(7, 4));
  EXPECT_EQ(closeSegment(four), (std::vector<cv::Point>{{1, 0}, {1, 0}, {-2, 0}, {0, 0}}));
  EXPECT_EQ(four.sum, cv::Point(0, 0));
  EXPECT_EQ(four.motionState, kNoMotionYet);
  EXPECT_FALSE(four.end);
}

TEST(Segment, ASteadyPanNeverClosesAndItsRampTakesThePanOff) {
  ShakeSegment pan;
  for (int k = 0; k < 2000; ++k) addSegmentFrame(pan, {3, 0}, 10);
  EXPECT_FALSE(pan.end);
  EXPECT_EQ(pan.motionState, kSteadyRight);
  const std::vector<cv::Point> shake = closeSegment(pan);
  ASSERT_EQ(shake.size(), 2000u);
  // What remains is the difference between the straight pan and its
  // raised-cosine ramp, which is a slow curve: no frame jumps by more than
  // the truncation and the curve's slope.
  for (size_t k = 1; k < shake.size(); ++k)
    EXPECT_LE(std::abs(shake[k].x - shake[k - 1].x), 4) << k;
  EXPECT_EQ(shake.back(), cv::Point(0, 0));
}

TEST(Segment, UnsteadyMotionClosesWhenAnEarlierFrameDriftsBeyondTheLimit) {
  struct Case {
    std::vector<cv::Point> deltas;
    int limit;
    bool closed;
  };
  const Case cases[] = {
      {{{1, 0}, {-1, 0}, {200, 0}}, 100, true},    // frame 1 would keep -200
      {{{1, 0}, {-1, 0}, {200, 0}}, 200, false},   // ... which is the limit itself
      {{{0, -1}, {0, 1}, {0, -150}}, 100, true},   // on the vertical axis
      {{{1, 0}, {-1, 0}, {0, -150}}, 100, false},  // a steady fall is not unsteady
      {{{1, 0}, {2, 0}, {300, 0}}, 100, false},    // steady: the drift does not count
      {{{1, 0}, {-1, 0}, {1, 0}, {-1, 0}}, 0, true},
      {{{5, 0}, {-5, 0}}, 0, false},  // the check starts at the third frame
  };
  for (const Case& c : cases) {
    const ShakeSegment s = segmentOf(c.deltas, c.limit);
    EXPECT_EQ(s.end, c.closed) << "frames " << c.deltas.size() << " limit " << c.limit;
  }
}

TEST(Segment, ClosesAtItsCapacity) {
  ShakeSegment s;
  for (int k = 0; k < kSegmentCapacity - 1; ++k) addSegmentFrame(s, {0, 1}, 100);
  EXPECT_FALSE(s.end);
  addSegmentFrame(s, {0, 1}, 100);
  EXPECT_TRUE(s.end);
  EXPECT_EQ(closeSegment(s).size(), static_cast<size_t>(kSegmentCapacity));
}

}  // namespace
}  // namespace zv
