// Edge cases of one template tracking step on small frames built here.
#include "tracking/template_tracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <opencv2/videoio.hpp>
#include <vector>

#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "tracking/selection_rules.h"

namespace zv {
namespace {

constexpr double kNone = std::numeric_limits<double>::max();

cv::Mat noisy(const cv::Mat& frame, unsigned seed) {
  cv::Mat noise(frame.size(), CV_8UC3);
  cv::RNG(seed).fill(noise, cv::RNG::UNIFORM, 0, 6);
  cv::Mat out;
  cv::add(frame, noise, out);
  return out;
}

// A 320 x 240 textured frame, the template cut at (100, 80) of size 40 x 40,
// and options searching an 80 x 80 window around it.
struct Scene {
  cv::Mat frame = test::texture({320, 240}, 3);
  TemplateTrackOptions options;
  TemplateTrackState state;
  TemplateSet templates;
  Scene() {
    templates.current = frame(cv::Rect(100, 80, 40, 40)).clone();
    options.searchLimitOn = 1;
    options.frameWidth = 320.0f;
    options.frameHeight = 240.0f;
    options.searchAreaLeft = 80;
    options.searchAreaTop = 60;
    options.templateMaxWidth = 320;
    options.templateMinWidth = 21;
    options.targetPoint = {160, 120};
    state.searchAreaWidth = 80;
    state.searchAreaHeight = 80;
  }
  TemplateStepResult step(const cv::Mat& f) {
    return trackTemplateStep(f, options, state, templates);
  }
  TemplateStepResult step() { return step(frame); }
};

TEST(TemplateTracker, DefaultAccuracyCountsEveryMatchAsGoodAndRefreshesEachFrame) {
  Scene scene;
  scene.options.matchThreshold = matchThresholdFromAccuracy(0);
  const cv::Mat background = test::texture({320, 240}, 3);
  const cv::Mat object = scene.templates.current.clone();
  for (int k = 0; k < 8; ++k) {
    cv::Mat frame = background.clone();
    object.copyTo(frame(cv::Rect(100 + 3 * k, 80 + k, 40, 40)));
    const TemplateStepResult r = scene.step(noisy(frame, k));
    EXPECT_TRUE(r.templateRefreshed) << k;
    EXPECT_EQ(scene.state.trackedPoint, cv::Point(120 + 3 * k, 100 + k)) << k;
    EXPECT_EQ(r.searchedRect.size(), cv::Size(80, 80)) << "never the whole frame, step " << k;
  }
}

TEST(TemplateTracker, AccuracyThousandLosesEveryFrameAndSearchesTheWholeFrame) {
  Scene scene;
  scene.options.matchThreshold = matchThresholdFromAccuracy(1000);
  for (int k = 0; k < 4; ++k) {
    const TemplateStepResult r = scene.step(noisy(scene.frame, k));
    EXPECT_FALSE(r.templateRefreshed) << k;
    EXPECT_EQ(scene.state.trackedPoint, scene.options.targetPoint) << k;
    const cv::Rect expected = k == 0 ? cv::Rect(80, 60, 80, 80) : cv::Rect(0, 0, 319, 239);
    EXPECT_EQ(r.searchedRect, expected) << k;
  }
}

// With a whole-frame search every third lost step, the steps between search
// the window around the last place; every step after the loss does so with a
// whole-frame search every step.
TEST(TemplateTracker, ALostObjectsWholeFrameSearchFollowsItsSchedule) {
  const cv::Rect window(80, 60, 80, 80), whole(0, 0, 319, 239);
  struct Case {
    int every;
    std::vector<cv::Rect> searched;  // the steps on frames without the object
    cv::Rect back;                   // the step that finds it at its place again
  } cases[] = {{1, {window, whole, whole, whole, whole, whole}, whole},
               {3, {window, whole, window, window, whole, window}, window}};
  for (const Case& c : cases) {
    Scene scene;
    scene.options.wholeFrameEvery = c.every;
    scene.options.matchThreshold = 0.01f;
    scene.step();
    ASSERT_EQ(scene.state.trackedPoint, cv::Point(120, 100));
    const cv::Mat elsewhere = test::texture({320, 240}, 9);
    for (int k = 0; k < static_cast<int>(c.searched.size()); ++k) {
      const TemplateStepResult r = scene.step(elsewhere);
      EXPECT_GT(scene.state.bestScore, 0.01) << "every " << c.every << ", step " << k;
      EXPECT_EQ(r.searchedRect, c.searched[k]) << "every " << c.every << ", step " << k;
    }
    const TemplateStepResult back = scene.step();
    EXPECT_LT(scene.state.bestScore, 0.01) << c.every;
    EXPECT_EQ(back.searchedRect, c.back) << c.every;
    EXPECT_EQ(scene.state.trackedPoint, cv::Point(120, 100)) << c.every;
  }
}

// On a black frame every score is exactly 1.
TEST(TemplateTracker, AScoreEqualToTheThresholdIsLostButDoesNotWidenTheNextSearch) {
  struct Case {
    float threshold;
    bool refreshed;
    cv::Rect nextSearch;
  };
  // Lost on the first step, the object is put on the target point (160, 120);
  // found, it is at the corner of the first window, (80, 60) + (20, 20): a
  // match clamped at the window's border, which refreshes no template.
  for (const Case& c : {Case{1.0f, false, {120, 80, 80, 80}}, Case{0.999f, false, {0, 0, 319, 239}},
                        Case{1.0000001f, false, {60, 40, 80, 80}}}) {
    Scene scene;
    scene.options.matchThreshold = c.threshold;
    const cv::Mat black = cv::Mat::zeros(240, 320, CV_8UC3);
    scene.state.trackedPoint = {120, 100};
    const TemplateStepResult first = scene.step(black);
    EXPECT_EQ(scene.state.bestScore, 1.0);
    EXPECT_EQ(first.templateRefreshed, c.refreshed) << c.threshold;
    scene.options.frameIndex = 1;
    EXPECT_EQ(scene.step(black).searchedRect, c.nextSearch) << c.threshold;
  }
}

TEST(TemplateTracker, ChosenScalePrefersTheCurrentThenTheReducedTemplateOnTies) {
  struct Case {
    double current, enlarged, reduced;
    int chosen;
  };
  for (const Case& c : {Case{0.1, 0.1, 0.1, 1}, Case{0.2, 0.1, 0.1, 3}, Case{0.2, 0.05, 0.1, 2},
                        Case{0.2, 0.3, 0.2, 1}, Case{0.2, 0.1, kNone, 2}, Case{0.2, kNone, 0.1, 3},
                        Case{kNone, kNone, kNone, 1}}) {
    EXPECT_EQ(chooseTemplateScale(c.current, c.enlarged, c.reduced), c.chosen)
        << c.current << " " << c.enlarged << " " << c.reduced;
  }
}

TEST(TemplateTracker, ScaledTemplatesKeepTheFirstAspectAndTheirLimits) {
  struct Case {
    cv::Size tmpl;
    float zoomMax, zoomMin;
    int minWidth, maxWidth;
    cv::Size enlarged, reduced;  // empty: not made
  };
  for (const Case& c : {
           Case{{40, 40}, 1.03f, 0.97f, 21, 320, {41, 41}, {38, 38}},
           Case{{60, 40}, 1.03f, 0.97f, 21, 320, {61, 41}, {58, 38}},
           Case{{30, 30}, 1.01f, 0.99f, 21, 320, {31, 31}, {29, 29}},  // 1.05 for small ones
           Case{{20, 20}, 1.03f, 0.97f, 10, 320, {21, 21}, {}},        // 19.4 is too small
           Case{{40, 40}, 1.03f, 0.97f, 39, 41, {}, {}},               // the two width limits
       }) {
    Scene scene;
    scene.templates.current = scene.frame(cv::Rect({100, 80}, c.tmpl)).clone();
    scene.options.zoomMode = 1;
    scene.options.zoomMax = c.zoomMax;
    scene.options.zoomMin = c.zoomMin;
    scene.options.templateMinWidth = c.minWidth;
    scene.options.templateMaxWidth = c.maxWidth;
    scene.state.searchAreaWidth = scene.state.searchAreaHeight = 100;
    const TemplateStepResult r = scene.step();
    EXPECT_EQ(r.enlargedMade, !c.enlarged.empty()) << c.tmpl;
    EXPECT_EQ(scene.templates.enlarged.size(), c.enlarged) << c.tmpl;
    EXPECT_EQ(r.reducedMade, !c.reduced.empty()) << c.tmpl;
    EXPECT_EQ(scene.templates.reduced.size(), c.reduced) << c.tmpl;
    EXPECT_EQ(scene.state.ChosenScale, 1) << c.tmpl;
  }
}

// A fixed template is the one picked: with zoom it was refreshed once every
// period plus one good steps, a cut at the size of the moment.
TEST(TemplateTracker, AFixedTemplateIsNeverRefreshed) {
  struct Case {
    int fixed, period;
    std::vector<int> refreshedSteps;  // 1-based good steps
  };
  for (const Case& c :
       {Case{1, 5, {}}, Case{1, 0, {}}, Case{1, 1, {}},
        Case{0, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}}}) {
    Scene scene;
    scene.options.zoomMode = 1;
    scene.options.zoomMax = 1.03f;
    scene.options.zoomMin = 0.97f;
    scene.options.fixedTemplateOn = c.fixed;
    scene.options.templateRefreshFrames = c.period;
    std::vector<int> refreshed;
    for (int k = 1; k <= 18; ++k)
      if (scene.step().templateRefreshed) refreshed.push_back(k);
    EXPECT_EQ(refreshed, c.refreshedSteps) << c.period;
  }
}

TEST(TemplateTracker, TheWindowFollowsTheTemplateSizeAndFallsBackToTheWholeFrame) {
  Scene scene;
  EXPECT_EQ(scene.step().searchedRect, cv::Rect(80, 60, 80, 80));
  EXPECT_EQ(scene.state.trackedPoint, cv::Point(120, 100));
  // A smaller template shrinks the window by the ratio of the first step, from
  // the step after the one that read it.
  scene.templates.current = scene.frame(cv::Rect(105, 85, 30, 30)).clone();
  EXPECT_EQ(scene.step().searchedRect, cv::Rect(80, 60, 80, 80));
  EXPECT_EQ(scene.step().searchedRect, cv::Rect(90, 70, 60, 60));
  // The window keeps 5 % and 3 pixels around the enlarged template.
  scene.state.enlargedWidth = scene.state.enlargedHeight = 70;
  EXPECT_EQ(scene.step().searchedRect, cv::Rect(120 - 38, 100 - 38, 76, 76));
  // A window wider than the frame takes the size of the last good zoom step,
  // none yet: a window of size 0 searches the whole frame.
  scene.state.enlargedWidth = scene.state.enlargedHeight = 400;
  const TemplateStepResult r = scene.step();
  EXPECT_EQ(r.searchedRect, cv::Rect(0, 0, 319, 239));
  EXPECT_EQ(scene.state.trackedPoint, cv::Point(120, 100));
}

// A first step that finds nothing puts the object on the target point, which
// in an overlay run is an offset and may lie outside the frame. The final
// position then falls back as the run needs it: outside the frame it is lost
// (status 5, and the next step searches the whole frame although the score
// does not exceed the threshold), and (0, 0) on the first frame becomes the
// frame centre.
TEST(TemplateTracker, TheFinalPositionFallsBackOutsideTheFrameAndAtTheCorner) {
  struct Case {
    cv::Point target;
    int frameIndex;
    cv::Point position;
    int status;
    cv::Rect nextSearch;
  };
  for (const Case& c : {
           Case{{0, 0}, 0, {160, 120}, 0, {120, 80, 80, 80}},
           Case{{0, 0}, 3, {0, 0}, 0, {0, 0, 80, 80}},
           Case{{-30, -25}, 0, {-30, -25}, 5, {0, 0, 319, 239}},
           Case{{321, 100}, 0, {321, 100}, 5, {0, 0, 319, 239}},
           Case{{320, 240}, 0, {320, 240}, 0, {239, 159, 80, 80}},  // on the edge: inside
       }) {
    Scene scene;
    scene.options.matchThreshold = 1.0f;  // a black frame scores exactly 1: lost
    scene.options.targetPoint = c.target;
    scene.options.frameIndex = c.frameIndex;
    const cv::Mat black = cv::Mat::zeros(240, 320, CV_8UC3);
    scene.step(black);
    EXPECT_EQ(scene.state.trackedPoint, c.position) << c.target;
    EXPECT_EQ(scene.state.trackStatus, c.status) << c.target;
    scene.options.frameIndex = c.frameIndex + 1;
    EXPECT_EQ(scene.step(black).searchedRect, c.nextSearch) << c.target;
  }
}

// A match clamped at the frame's top edge, while half the object is above
// the picture, is no place to cut a template from: once the object is whole
// again the track is back within 1.5 pixels. Refreshed from those matches,
// the template held a strip of the background and the track stayed off.
TEST(TemplateTracker, ATemplateIsNeverRefreshedFromAMatchClampedAtTheFrameEdge) {
  const test::ClipSpec spec = test::topExitClip();
  test::TempDir dir;
  const test::Clip clip = test::writeSyntheticClip(dir.file("clip.avi"), spec);
  cv::VideoCapture capture(clip.path);
  TemplateTrackOptions o;
  o.searchLimitOn = 1;
  o.frameWidth = static_cast<float>(spec.width);
  o.frameHeight = static_cast<float>(spec.height);
  o.templateMaxWidth = spec.width;
  // Refreshed only from a good match, as a run's lost rule allows on this
  // clip: the poor matches of the half-hidden object teach it nothing either.
  o.refreshThreshold = 0.06f;
  const cv::Rect first(130, 105, 40, 40);  // the object of frame 0, centred on (150, 125)
  o.searchAreaLeft = first.x - 20;
  o.searchAreaTop = first.y - 20;
  TemplateTrackState s;
  s.searchAreaWidth = s.searchAreaHeight = 80;
  TemplateSet t;
  cv::Mat frame;
  for (int k = 0; capture.read(frame); ++k) {
    if (k == 0) t.current = frame(first).clone();
    trackTemplateStep(frame, o, s, t);
    ++o.frameIndex;
    const cv::Point2d d = cv::Point2d(s.trackedPoint) - spec.centre(k);
    if (k >= 66) {
      EXPECT_LE(std::max(std::abs(d.x), std::abs(d.y)), 1.5) << k << " " << d;
    }
  }
  EXPECT_EQ(o.frameIndex, 92);
}

TEST(TemplateTracker, WithoutSearchLimitTheWholeFrameIsSearchedAndTheTemplateKept) {
  Scene scene;
  scene.options.searchLimitOn = 0;
  scene.options.matchThreshold = matchThresholdFromAccuracy(1000);
  const TemplateStepResult r = scene.step(noisy(scene.frame, 1));
  EXPECT_EQ(r.searchedRect, cv::Rect(0, 0, 320, 240));
  EXPECT_FALSE(r.templateRefreshed);
  EXPECT_EQ(scene.state.trackedPoint, cv::Point(120, 100)) << "no lost test without the limit";
}

TEST(TemplateTracker, WithoutATemplateTheObjectKeepsItsPlaceAndCountsAsLost) {
  Scene scene;
  scene.state.trackedPoint = {50, 60};
  scene.templates.current = cv::Mat();
  const TemplateStepResult r = scene.step();
  EXPECT_FALSE(r.matched);
  EXPECT_EQ(scene.state.trackedPoint, cv::Point(50, 60));
  EXPECT_EQ(scene.state.trackStatus, 5);
}

}  // namespace
}  // namespace zv
