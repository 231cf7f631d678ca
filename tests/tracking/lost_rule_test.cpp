// The run-relative lost rule on sequences of match errors and pixel counts,
// and the shot cuts on pictures built here and on a real clip.
#include "tracking/lost_rule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <opencv2/videoio.hpp>
#include <set>
#include <vector>

#include "support/synthetic_clip.h"
#include "tracking/shot_cut.h"

namespace zv {
namespace {

// Feeds a run of match errors; returns the verdict on the last one.
LostVerdict afterErrors(const LostRuleOptions& o, const std::vector<double>& errors) {
  LostRuleState s;
  LostVerdict v;
  for (double e : errors) v = judgeMatchError(o, s, e);
  return v;
}

TEST(LostRule, AMatchErrorFarAboveTheRunsFoundErrorsIsLost) {
  const std::vector<double> steady{0.004, 0.01, 0.006, 0.02, 0.008, 0.012, 0.005, 0.009};
  struct Case {
    const char* what;
    float threshold;  // the plan's match threshold
    double last;      // the error of the judged frame
    LostReason reason;
  };
  const Case cases[] = {
      // At the start value the run-relative rule alone decides: the object
      // hidden behind the background (0.496) is lost, a wobble is not.
      {"start value, background", 1.0000001f, 0.496, LostReason::kAboveRun},
      {"start value, wobble", 1.0000001f, 0.03, LostReason::kNone},
      // The floor: an error above the run's few hundredths but below the
      // floor is no loss.
      {"start value, below the floor", 1.0000001f, 0.09, LostReason::kNone},
      // A threshold the user set stays an upper bound ...
      {"user limit reached", 0.02f, 0.025, LostReason::kAboveLimit},
      // ... and the rule still applies below it.
      {"user limit above the run's", 0.8f, 0.496, LostReason::kAboveRun},
  };
  for (const Case& c : cases) {
    std::vector<double> errors = steady;
    errors.push_back(c.last);
    const LostVerdict v = afterErrors(templateLostRule(c.threshold), errors);
    EXPECT_EQ(v.reason, c.reason) << c.what;
    EXPECT_EQ(v.lost, c.reason != LostReason::kNone) << c.what;
  }
}

TEST(LostRule, LostFramesDoNotRaiseTheBaselineAndTheFirstFramesHaveAFirstLimit) {
  const LostRuleOptions o = templateLostRule(1.0000001f);
  LostRuleState s;
  for (int k = 0; k < 10; ++k) judgeMatchError(o, s, 0.01);
  const double limit = matchErrorLimit(o, s);
  for (int k = 0; k < 30; ++k) EXPECT_TRUE(judgeMatchError(o, s, 0.5).lost) << k;
  // After lost frames the object is found again only well inside the
  // baseline, which the lost frames left as it was.
  EXPECT_DOUBLE_EQ(matchErrorLimit(o, s), limit * o.refindFraction);
  EXPECT_TRUE(judgeMatchError(o, s, 0.75 * limit).lost);
  EXPECT_FALSE(judgeMatchError(o, s, 0.01).lost);
  EXPECT_DOUBLE_EQ(matchErrorLimit(o, s), limit);
  // A match far from the last found place is judged the same way.
  EXPECT_TRUE(judgeMatchError(o, s, 0.75 * limit, true, true).lost);
  EXPECT_FALSE(judgeMatchError(o, s, 0.01, true, true).lost);
  EXPECT_FALSE(judgeMatchError(o, s, 0.75 * limit).lost);
  // A shot cut counts as a lost frame.
  markLost(s);
  EXPECT_DOUBLE_EQ(matchErrorLimit(o, s), limit * o.refindFraction);
  // A run without found frames judges by the first limit.
  LostRuleState fresh;
  EXPECT_EQ(matchErrorLimit(o, fresh), o.firstLimit);
  EXPECT_TRUE(judgeMatchError(o, fresh, 1.0).lost);
  EXPECT_TRUE(judgeMatchError(o, fresh, 0.0, false).lost);
  EXPECT_LT(refreshErrorLimit(o, s), matchErrorLimit(o, s));
}

TEST(LostRule, APixelCountThatCollapsesAgainstItsRecentCountsIsLost) {
  const LostRuleOptions o;
  struct Case {
    long long count;
    LostReason reason;
  };
  for (const Case& c : {Case{900, LostReason::kNone}, Case{400, LostReason::kNone},
                        Case{200, LostReason::kCountCollapse}, Case{0, LostReason::kNoObject}}) {
    LostRuleState s;
    for (long long n : {1000, 1100, 950, 1050, 1000}) ASSERT_FALSE(judgePixelCount(o, s, n).lost);
    EXPECT_EQ(judgePixelCount(o, s, c.count).reason, c.reason) << c.count;
  }
  // Before the run has counts, any pixel is evidence.
  LostRuleState fresh;
  EXPECT_FALSE(judgePixelCount(o, fresh, 3).lost);
}

TEST(LostRule, TheStartValueOfTheMatchAccuracyIsNoUserLimit) {
  EXPECT_FALSE(userMatchLimit(1.0000001f).has_value());
  EXPECT_FLOAT_EQ(userMatchLimit(0.3f).value(), 0.3f);
}

TEST(ShotCut, MotionInOneShotIsNoCutAndAnotherPictureIs) {
  const cv::Mat scene = test::texture({400, 300}, 5, 12);
  const cv::Mat other = test::landscape({400, 300}, 9);
  ShotCutDetector cuts;
  EXPECT_FALSE(cuts.cutAt(scene(cv::Rect(0, 0, 320, 240))));
  EXPECT_FALSE(cuts.cutAt(scene(cv::Rect(12, 8, 320, 240)))) << cuts.lastChange();
  EXPECT_TRUE(cuts.cutAt(other(cv::Rect(0, 0, 320, 240)))) << cuts.lastChange();
  EXPECT_FALSE(cuts.cutAt(other(cv::Rect(3, 3, 320, 240)))) << cuts.lastChange();
}

// A camera's exposure step shifts every colour of the picture at once, as a
// cut does, but moves nothing: box.mp4 of opencv-doc has one at frame 362,
// which was taken for a cut and made the object lost for good.
TEST(ShotCut, AnExposureStepIsNoCut) {
  const cv::Mat scene = test::texture({320, 240}, 5, 12);
  cv::Mat brighter, darker;
  scene.convertTo(brighter, -1, 1.0, 45.0);
  scene.convertTo(darker, -1, 0.6, 0.0);
  ShotCutDetector cuts;
  EXPECT_FALSE(cuts.cutAt(scene));
  EXPECT_FALSE(cuts.cutAt(brighter)) << cuts.lastChange();
  EXPECT_GE(cuts.lastChange(), ShotCutOptions().changedPart) << "the colours changed as at a cut";
  EXPECT_FALSE(cuts.cutAt(darker)) << cuts.lastChange();
  // A flat picture has no structure to keep: from it, any picture is a cut.
  ShotCutDetector fromBlack;
  EXPECT_FALSE(fromBlack.cutAt(cv::Mat(240, 320, CV_8UC3, cv::Scalar::all(0))));
  EXPECT_TRUE(fromBlack.cutAt(scene)) << fromBlack.lastChange();
}

// Megamind.avi of the opencv-doc examples changes shot at frames 98, 154 and
// 200, counted from 0 as the capture reads them (seen by eye: the first
// frames of the new shots); its fade from black at the start is left out.
TEST(ShotCut, FindsTheTwoCutsOfMegamind) {
  const std::string clip = "/usr/share/doc/opencv-doc/examples/data/Megamind.avi";
  if (!std::filesystem::exists(clip)) GTEST_SKIP() << clip << " is not installed";
  cv::VideoCapture capture(clip);
  ShotCutDetector cuts;
  std::set<int> found;
  cv::Mat frame;
  for (int k = 0; capture.read(frame); ++k)
    if (cuts.cutAt(frame) && k > 20) found.insert(k);
  EXPECT_EQ(found, (std::set<int>{98, 154, 200}));
}

}  // namespace
}  // namespace zv
