// The sub-sampled matcher on synthetic clips of known motion, zoom and turn,
// and its rules on small frames built here.
#include "tracking/subsampled_matcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "support/synthetic_clip.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// The rectangle the clip maker draws the upright object of frame k into.
cv::Rect drawnRect(const test::ClipSpec& spec, int k) {
  const int side = std::max(2, static_cast<int>(std::lround(spec.objectSize * spec.scale(k))));
  const cv::Point2d c = spec.centre(k);
  return {static_cast<int>(std::lround(c.x - side / 2.0)),
          static_cast<int>(std::lround(c.y - side / 2.0)), side, side};
}

// The start values: search limit 20 pixels around the first object, steps 5.
MatcherOptions startOptions(const test::ClipSpec& spec) {
  MatcherOptions o;
  const cv::Rect r = drawnRect(spec, 0);
  o.searchLimitOn = 1;
  o.frameWidth = static_cast<float>(spec.width);
  o.frameHeight = static_cast<float>(spec.height);
  o.templateMaxWidth = spec.width;
  o.searchAreaLeft = r.x - 20;
  o.searchAreaTop = r.y - 20;
  o.searchAreaWidth = r.width + 40;
  o.searchAreaHeight = r.height + 40;
  return o;
}

struct ClipTrack {
  std::vector<cv::Point> points;
  std::vector<int> scales;    // ChosenScale per frame
  std::vector<double> sizes;  // the measured size against the first template
  std::vector<double> turns;  // the measured turn, degrees
};

// Tracks a clip from the template cut at its first object.
ClipTrack trackClip(const test::ClipSpec& spec, const MatcherOptions& o) {
  test::TempDir dir;
  const test::Clip clip = test::writeSyntheticClip(dir.file("clip.avi"), spec);
  EXPECT_FALSE(clip.path.empty());
  cv::VideoCapture capture(clip.path);
  MatcherState state;
  MatcherTemplates templates;
  ClipTrack track;
  cv::Mat frame;
  for (int k = 0; capture.read(frame); ++k) {
    if (k == 0) templates.current = frame(drawnRect(spec, 0)).clone();
    matchFrame(frame, o, state, templates);
    track.points.push_back(state.trackedPoint);
    track.scales.push_back(state.ChosenScale);
    track.sizes.push_back(state.sizeTurn.measuredScale);
    track.turns.push_back(state.sizeTurn.measuredTurn);
  }
  return track;
}

// The largest distance, along x or y, of a tracked point from the truth.
double largestError(const test::ClipSpec& spec, const ClipTrack& track) {
  EXPECT_EQ(track.points.size(), static_cast<size_t>(spec.frames));
  double largest = 0.0;
  for (int k = 0; k < static_cast<int>(track.points.size()); ++k) {
    const cv::Point2d d = cv::Point2d(track.points[k]) - spec.centre(k);
    largest = std::max({largest, std::abs(d.x), std::abs(d.y)});
  }
  return largest;
}

// A 40 x 40 object on a loop through most of the frame, up to 7 pixels a frame.
test::ClipSpec pathClip() {
  test::ClipSpec spec;
  spec.textureCell = 12;
  spec.objectTextureCell = 24;
  spec.centre = [](int k) {
    return cv::Point2d(160 + 90 * std::sin(kTwoPi * k / 100),
                       120 + 60 * std::sin(2 * kTwoPi * k / 100));
  };
  return spec;
}

// The object is drawn at whole pixels, up to half a pixel off its path; the
// refreshed template may lie up to half a pixel off the object point it
// follows, and the reported point is the template's centre at whole pixels.
TEST(SubsampledMatcher, StartValuesFollowTheObjectWithinOneAndAHalfPixels) {
  const test::ClipSpec spec = pathClip();
  EXPECT_LE(largestError(spec, trackClip(spec, startOptions(spec))), 1.5);
}

// A match clamped at the frame's top edge, while half the object is above
// the picture, is no place to cut a template from: once the object is whole
// again and back in the window the track is within 1.5 pixels. Refreshed from
// those matches, the template held a strip of the background and the track
// stayed 8 pixels off for good.
TEST(SubsampledMatcher, ATemplateIsNeverRefreshedFromAMatchClampedAtTheFrameEdge) {
  const test::ClipSpec spec = test::topExitClip();
  MatcherOptions o = startOptions(spec);
  // Refreshed only from a good match (a mean difference below 6 grey
  // levels), as a run's lost rule allows on this clip.
  o.refreshThreshold = 6.0f / 256;
  const ClipTrack track = trackClip(spec, o);
  ASSERT_EQ(track.points.size(), 92u);
  for (int k = 70; k < 92; ++k) {
    const cv::Point2d d = cv::Point2d(track.points[k]) - spec.centre(k);
    EXPECT_LE(std::max(std::abs(d.x), std::abs(d.y)), 1.5) << k << " " << d;
  }
}

// The same loop, with the object growing to 1.08 and shrinking to 0.92 of its
// size. With the picked template kept (a fixed template never refreshed) the
// scale search stays within 2 pixels; refreshed from every match, as at the
// start values, the template drifts by up to a pixel a refresh and the track
// stays within 4.
TEST(SubsampledMatcher, ZoomSearchFollowsAnObjectGrowingAndShrinkingByEightPercent) {
  test::ClipSpec spec;
  spec.frames = 120;
  spec.seed = 3;
  spec.textureCell = 12;
  spec.objectTextureCell = 24;
  spec.centre = [](int k) {
    return cv::Point2d(160 + 40 * std::sin(kTwoPi * k / 120),
                       120 + 20 * std::cos(kTwoPi * k / 120));
  };
  spec.scale = [](int k) { return 1.0 + 0.08 * std::sin(kTwoPi * k / 60); };
  MatcherOptions o = startOptions(spec);
  o.zoomMode = 1;
  MatcherOptions kept = o;
  kept.fixedTemplateOn = 1;
  kept.templateRefreshFrames = 0;
  EXPECT_LE(largestError(spec, trackClip(spec, kept)), 2.0);
  const ClipTrack track = trackClip(spec, o);
  EXPECT_LE(largestError(spec, track), 4.0);
  EXPECT_NE(std::count(track.scales.begin(), track.scales.end(), 2), 0) << "some enlarged match";
  EXPECT_NE(std::count(track.scales.begin(), track.scales.end(), 3), 0) << "some reduced match";
  // The translation search alone, its refreshes cut where the first template
  // sits, keeps within the same bound (it strayed more than 4 pixels when every
  // refresh was cut where the last match lay).
  EXPECT_LE(largestError(spec, trackClip(spec, startOptions(spec))), 4.0);
}

// The largest difference of the measured turn (or size) from the truth.
double largestMiss(const std::vector<double>& measured, const std::function<double(int)>& truth) {
  double largest = 0.0;
  for (int k = 0; k < static_cast<int>(measured.size()); ++k)
    largest = std::max(largest, std::abs(measured[k] - truth(k)));
  return largest;
}

// A 60 x 60 object on a loop, turning to +10 and -10 degrees twice. With the
// picked template kept the rotation search stays within 2 pixels; refreshed
// from every match, within 2.5. The translation search alone, refreshed from
// every match, follows this turn too, within 3 pixels: it strayed by more
// than 5 while its refreshes moved the template by their roundings.
//
// The measured turn follows the object's within 2.5 degrees on every frame,
// kept or refreshed: its farthest sample, 42 pixels from the centre, then
// lies within 1.9 pixels of its place. Refreshed from every match, the
// search's turns of 2 degrees never beat the template cut one frame before,
// and the turn stayed 0 (10 degrees off).
TEST(SubsampledMatcher, RotationSearchFollowsAnObjectTurningTenDegreesEachWay) {
  test::ClipSpec spec;
  spec.objectSize = 60;
  spec.textureCell = 12;
  spec.objectTextureCell = 24;
  spec.centre = [](int k) {
    return cv::Point2d(160 + 70 * std::sin(kTwoPi * k / 100),
                       120 + 40 * std::sin(2 * kTwoPi * k / 100));
  };
  spec.angle = [](int k) { return 10.0 * std::sin(kTwoPi * k / 50); };
  MatcherOptions o = startOptions(spec);
  o.zoomMode = 2;
  MatcherOptions kept = o;
  kept.fixedTemplateOn = 1;
  kept.templateRefreshFrames = 0;
  const ClipTrack keptTrack = trackClip(spec, kept);
  EXPECT_LE(largestError(spec, keptTrack), 2.0);
  EXPECT_LE(largestMiss(keptTrack.turns, spec.angle), 2.5);
  const ClipTrack track = trackClip(spec, o);
  EXPECT_LE(largestError(spec, track), 2.5);
  EXPECT_NE(std::count(track.scales.begin(), track.scales.end(), 4), 0) << "some turned match";
  EXPECT_LE(largestMiss(track.turns, spec.angle), 2.5);
  // The object keeps its size: the size measured with the turn stays within
  // 4 % of it.
  EXPECT_LE(largestMiss(track.sizes, spec.scale), 0.04);
  EXPECT_LE(largestError(spec, trackClip(spec, startOptions(spec))), 3.0);
}

// A 200 x 150 textured frame with the template cut at (80, 55), 40 x 40.
struct Scene {
  cv::Mat frame = test::texture({200, 150}, 5, 12);
  MatcherOptions options;
  MatcherState state;
  MatcherTemplates templates;
  Scene() {
    templates.current = frame(cv::Rect(80, 55, 40, 40)).clone();
    options.searchLimitOn = 1;
    options.frameWidth = 200.0f;
    options.frameHeight = 150.0f;
    options.templateMaxWidth = 200;
    options.searchAreaLeft = 60;
    options.searchAreaTop = 35;
    options.searchAreaWidth = 80;
    options.searchAreaHeight = 80;
  }
  MatcherResult step(const cv::Mat& f) { return matchFrame(f, options, state, templates); }
  MatcherResult step() { return step(frame); }
};

TEST(SubsampledMatcher, TheWindowIsAtLeastSevenPercentAndThreePixelsWiderThanTheTemplate) {
  struct Case {
    int area, window;
  };
  // 1.07 x 40 = 42.8: an area up to 42 becomes (int)(42.8 + 3) = 45.
  for (const Case& c : {Case{20, 45}, Case{40, 45}, Case{42, 45}, Case{43, 43}, Case{80, 80}}) {
    Scene scene;
    scene.options.searchAreaWidth = scene.options.searchAreaHeight = c.area;
    const MatcherResult r = scene.step();
    EXPECT_EQ(r.searchedRect.size(), cv::Size(c.window, c.window)) << c.area;
  }
}

TEST(SubsampledMatcher, AWindowWiderThanTheFrameTakesTheLastGoodZoomWindow) {
  Scene scene;
  scene.options.zoomMode = 1;
  scene.step();  // a good zoom step records its 80 x 80 window
  EXPECT_EQ(scene.state.fallbackWindowWidth, 80);
  scene.state.initialWindowWidth = 1000;  // the next window would be 1000 wide
  const MatcherResult r = scene.step();
  EXPECT_EQ(r.searchedRect.width, 80);
  EXPECT_EQ(r.searchedRect.height, 80);
}

// On a frame of one grey every sum is 0: the first candidate in scan order
// wins. The full grid starts at the window's corner; the line search at its
// centre, and its refinement then starts one search step up and left.
TEST(SubsampledMatcher, OnEqualSumsTheFirstCandidateInScanOrderWins) {
  struct Case {
    int lineSearch;
    cv::Point tracked;
  };
  // Window (60, 35) 80 x 80, template 40 x 40; line start (20, 20).
  for (const Case& c : {Case{0, {60 + 20, 35 + 20}}, Case{1, {60 + 15 + 20, 35 + 15 + 20}}}) {
    Scene scene;
    scene.frame.setTo(cv::Scalar(90, 90, 90));
    scene.templates.current.setTo(cv::Scalar(90, 90, 90));
    scene.options.lineSearchOn = c.lineSearch;
    EXPECT_TRUE(scene.step().found);
    EXPECT_EQ(scene.state.trackedPoint, c.tracked) << c.lineSearch;
    EXPECT_EQ(scene.state.MatchError, 0.0f);
  }
}

TEST(SubsampledMatcher, ZoomAndRotationWithoutTheSearchLimitNeverFindTheObject) {
  for (int zoom : {1, 2}) {
    Scene scene;
    scene.options.searchLimitOn = 0;
    scene.options.zoomMode = zoom;
    scene.state.trackedPoint = {33, 44};
    for (int k = 0; k < 3; ++k) {
      const MatcherResult r = scene.step();
      EXPECT_FALSE(r.found) << zoom;
      EXPECT_EQ(scene.state.MatchError, 1.0f);
      EXPECT_EQ(scene.state.trackedPoint, cv::Point(33, 44)) << zoom;
      EXPECT_FALSE(r.templateRefreshed);
    }
  }
  Scene translation;  // the control: translation alone finds it
  translation.options.searchLimitOn = 0;
  EXPECT_TRUE(translation.step().found);
  EXPECT_EQ(translation.state.trackedPoint, cv::Point(100, 75));
}

TEST(SubsampledMatcher, SamplesNearTheCentreAreNeverTurned) {
  struct Case {
    cv::Point sample;
    double degrees;
    cv::Point turned;
  };
  // Template 40 x 30, centre (20, 15); offsets upward positive.
  const cv::Size t(40, 30);
  for (const Case& c : {
           Case{{20, 15}, 90, {20, 15}},   // the centre
           Case{{30, 15}, 90, {30, 15}},   // 10 to the right: still inside
           Case{{26, 7}, 45, {26, 7}},     // 6, 8: distance 10
           Case{{31, 15}, 90, {20, 4}},    // 11 right turns to 11 up
           Case{{31, 15}, -90, {20, 26}},  // and to 11 down
           Case{{9, 15}, 180, {31, 15}},   // 11 left turns to 11 right
           Case{{40, 15}, 10, {40, 12}},   // 20 x (cos, sin) 10 degrees = 19.70, 3.47
           Case{{0, 15}, 10, {0, 18}},     // -19.70, -3.47 rounded away from zero
       }) {
    EXPECT_EQ(rotateSample(c.sample, t, c.degrees), c.turned) << c.sample << " " << c.degrees;
  }
}

TEST(SubsampledMatcher, AnObjectAtTheFrameBorderIsKept) {
  for (const cv::Point corner : {cv::Point(0, 0), cv::Point(158, 108)}) {
    Scene scene;
    scene.templates.current = scene.frame(cv::Rect(corner, cv::Size(40, 40))).clone();
    scene.options.searchAreaLeft = corner.x - 20;
    scene.options.searchAreaTop = corner.y - 20;
    const MatcherResult r = scene.step();
    EXPECT_TRUE(r.found) << corner;
    // The window ends one pixel inside the frame, and a position needs a
    // pixel to spare: the far corner is one pixel short of the frame's.
    EXPECT_EQ(scene.state.trackedPoint, corner + cv::Point(20, 20)) << corner;
    EXPECT_EQ(scene.state.trackStatus, 0);
  }
}

TEST(SubsampledMatcher, ALostObjectKeepsItsPlaceAndTheNextFrameSearchesTheWholeFrame) {
  Scene scene;
  scene.options.matchThreshold = 0.0000001f;  // accuracy 1000
  const cv::Mat other = test::texture({200, 150}, 77, 12);
  MatcherResult r = scene.step(other);
  EXPECT_FALSE(r.found);
  EXPECT_EQ(scene.state.trackedPoint, cv::Point(100, 75)) << "a first frame lost: the centre";
  EXPECT_TRUE(scene.state.LostLastFrame);
  scene.state.trackedPoint = {70, 60};
  r = scene.step(other);
  EXPECT_EQ(r.searchedRect, cv::Rect(0, 0, 199, 149));
  EXPECT_EQ(scene.state.trackedPoint, cv::Point(70, 60));
  r = scene.step(scene.frame);  // found again, exactly, over the whole frame
  EXPECT_TRUE(r.found);
  EXPECT_EQ(scene.state.trackedPoint, cv::Point(100, 75));
  EXPECT_FALSE(scene.state.LostLastFrame);
  EXPECT_EQ(scene.step().searchedRect, cv::Rect(60, 35, 80, 80)) << "the window is back";
}

// With a whole-frame search every third lost frame, the frames between
// search the window around the last place; with every frame, each lost frame
// after the first does.
TEST(SubsampledMatcher, ALostObjectsWholeFrameSearchFollowsItsSchedule) {
  const cv::Rect window(60, 35, 80, 80), whole(0, 0, 199, 149);
  struct Case {
    int every;
    std::vector<cv::Rect> searched;  // the frames without the object
    cv::Rect back;                   // the frame that finds it at its place again
  } cases[] = {{1, {window, whole, whole, whole, whole, whole}, whole},
               {3, {window, whole, window, window, whole, window}, window}};
  for (const Case& c : cases) {
    Scene scene;
    scene.options.wholeFrameEvery = c.every;
    scene.options.matchThreshold = 0.0000001f;  // exact matches only
    ASSERT_TRUE(scene.step().found);
    const cv::Mat other = test::texture({200, 150}, 77, 12);
    for (int k = 0; k < static_cast<int>(c.searched.size()); ++k) {
      const MatcherResult r = scene.step(other);
      EXPECT_FALSE(r.found) << "every " << c.every << ", frame " << k;
      EXPECT_EQ(r.searchedRect, c.searched[k]) << "every " << c.every << ", frame " << k;
      EXPECT_EQ(scene.state.trackedPoint, cv::Point(100, 75));
    }
    const MatcherResult back = scene.step();
    EXPECT_TRUE(back.found) << c.every;
    EXPECT_EQ(back.searchedRect, c.back) << c.every;
    EXPECT_EQ(scene.state.trackedPoint, cv::Point(100, 75)) << c.every;
  }
}

// A fixed template is the one picked, whatever the search: refreshed once
// every period plus one good frames with zoom, it took a cut of the frame
// at the size of the moment and lost the picked size and look.
TEST(SubsampledMatcher, AFixedTemplateIsNeverRefreshed) {
  struct Case {
    int fixed, zoom, period;
    std::vector<int> refreshed;  // 1-based good frames
  };
  for (const Case& c : {
           Case{1, 1, 5, {}},
           Case{1, 2, 5, {}},
           Case{1, 1, 0, {}},
           Case{1, 0, 5, {}},
           Case{0, 1, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
       }) {
    Scene scene;
    scene.options.fixedTemplateOn = c.fixed;
    scene.options.zoomMode = c.zoom;
    scene.options.templateRefreshFrames = c.period;
    std::vector<int> refreshed;
    for (int k = 1; k <= 18; ++k)
      if (scene.step().templateRefreshed) refreshed.push_back(k);
    EXPECT_EQ(refreshed, c.refreshed) << c.fixed << " " << c.zoom << " " << c.period;
  }
}

// A template refreshed from every match passes each match's small error on
// to the next; on real footage the cut walked 15 to 20 pixels off the object
// over a hundred frames. Here the current template already lies 3 pixels
// right and 2 down of the object: the refresh is cut where the first template
// sits, when it still looks like the object there, and where the match lies
// when it does not. A first template that matches clearly worse than the
// current one (here 10 grey levels brighter, against a perfect current match)
// does not look like the object any more.
TEST(SubsampledMatcher, ADriftedTemplateIsCutBackWhereTheFirstTemplateSits) {
  const cv::Mat frame = test::texture({320, 240}, 7, 12);
  const cv::Rect object(140, 100, 40, 40);
  const cv::Mat drifted = frame(object + cv::Point(3, 2)).clone();
  cv::Mat brighter;
  frame(object).convertTo(brighter, -1, 1.0, 10.0);
  struct Case {
    const char* name;
    cv::Mat first;       // the first template
    cv::Rect refreshed;  // where the refreshed template must come from
  };
  for (const Case& c :
       {Case{"first template on the object", frame(object), object},
        Case{"first template unlike the object", frame({20, 20, 40, 40}), object + cv::Point(3, 2)},
        Case{"first template clearly worse than the current one", brighter,
             object + cv::Point(3, 2)}}) {
    SCOPED_TRACE(c.name);
    MatcherOptions o;
    o.searchLimitOn = 1;
    o.frameWidth = 320;
    o.frameHeight = 240;
    o.templateMaxWidth = 320;
    o.searchAreaLeft = object.x - 20;
    o.searchAreaTop = object.y - 20;
    o.searchAreaWidth = object.width + 40;
    o.searchAreaHeight = object.height + 40;
    MatcherState state;
    MatcherTemplates templates;
    templates.remembered = {c.first.clone()};
    templates.current = drifted.clone();
    const MatcherResult r = matchFrame(frame, o, state, templates);
    ASSERT_TRUE(r.found);
    ASSERT_TRUE(r.templateRefreshed);
    EXPECT_EQ(cv::norm(templates.current, frame(c.refreshed), cv::NORM_L1), 0.0);
  }
}

TEST(SubsampledMatcher, ScaledCopiesThatCannotBeMadeAreLeftOutOfTheScaleSearch) {
  Scene scene;
  scene.options.zoomMode = 1;
  scene.options.searchAreaLeft = 78;
  scene.options.searchAreaTop = 53;
  scene.options.searchAreaWidth = scene.options.searchAreaHeight = 41;  // window 45 x 45
  const MatcherResult r = scene.step();
  for (int i = 0; i < kScaledCopies; ++i) {
    // 40 x 1.03 = 41.2 fits the 45 window up to 1.08 (43.2); the reduced ones
    // are all made.
    const bool expected = i % 2 == 1 || scaledCopyFactor(scene.options, i) * 40 < 45;
    EXPECT_EQ(r.copyMade[i], expected) << i;
    EXPECT_EQ(scene.templates.scaled[i].empty(), !expected) << i;
  }
  EXPECT_TRUE(r.found);
  EXPECT_EQ(scene.state.trackedPoint, cv::Point(100, 75));
}

TEST(SubsampledMatcher, AGridLargerThanTheSampleListGetsALargerStep) {
  struct Case {
    int gw, gh, step, fitted;
  };
  for (const Case& c : {Case{707, 707, 1, 1}, Case{708, 708, 1, 2}, Case{3000, 3000, 1, 5},
                        Case{3000, 3000, 0, 5}, Case{3000, 3000, 7, 7}, Case{40, 40, 0, 1}}) {
    EXPECT_EQ(fittingSampleStep(c.gw, c.gh, c.step), c.fitted) << c.gw << " " << c.step;
  }
}

}  // namespace
}  // namespace zv
