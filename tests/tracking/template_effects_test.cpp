// The mosaic and the magnifier in template tracking runs: on the found
// object, on a lost one only with the covering of a lost object, and on the
// fixed clicked area.
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include "effects/magnify.h"
#include "tracking/tracking_run_fixture.h"

namespace zv {
namespace {

test::ClipSpec slowClip() {
  test::ClipSpec spec;
  spec.frames = 20;
  spec.centre = [](int k) { return cv::Point2d(120 + 2 * k, 110 + k); };
  return spec;
}

cv::Mat lastInputFrame(const test::TrackingRun& run) {
  cv::VideoCapture capture(run.clip.path);
  cv::Mat frame, last;
  while (capture.read(frame)) last = frame.clone();
  return last;
}

int videoFrames(const std::string& path) {
  cv::VideoCapture capture(path);
  int n = 0;
  cv::Mat f;
  while (capture.read(f)) ++n;
  return n;
}

// The template is cut from the first frame, so even at the strictest match
// threshold the first frame is found and every later one lost. Without the
// covering of a lost object a lost object goes uncovered; with it, the
// mosaic stays on the place where the object was last found.
TEST(TemplateEffects, MosaicCoversTheFoundObjectOnlyAndALostObjectNot) {
  struct Case {
    const char* what;
    int accuracy;  // 1000: every frame after the first is lost
    int lostCover;
    bool pixelated;
    bool firstPlacePixelated;
  } cases[] = {{"found", 0, 1, true, false},
               {"lost", 1000, 0, false, false},
               {"lost, covered", 1000, 1, true, true}};
  for (const Case& c : cases) {
    test::TrackingRun run;
    run.prepare(slowClip());
    run.limitSearch(20);
    run.plan.tracker.matchThreshold = matchThresholdFromAccuracy(c.accuracy);
    run.plan.effects.mosaic = true;
    run.plan.effects.mosaicCell = 8;
    run.plan.effects.keepCoveringLost = c.lostCover;
    ASSERT_EQ(run.run(), 0);
    const cv::Mat mosaic = cv::imread(run.dir.file("mosaik.bmp"), cv::IMREAD_COLOR);
    const cv::Mat plain = lastInputFrame(run);
    ASSERT_EQ(mosaic.size(), plain.size()) << c.what;
    const cv::Rect object = test::objectRect(run.spec, run.spec.frames - 1);
    // The part of the first frame's object that the last one does not reach.
    const cv::Rect first = test::objectRect(run.spec, 0);
    const cv::Rect firstPlace(first.x, first.y, object.x - first.x, object.y - first.y);
    const cv::Rect away(0, 0, 60, 60);
    EXPECT_EQ(cv::norm(mosaic(away), plain(away), cv::NORM_INF), 0) << c.what;
    EXPECT_EQ(cv::norm(mosaic(object), plain(object), cv::NORM_INF) > 0, c.pixelated) << c.what;
    EXPECT_EQ(cv::norm(mosaic(firstPlace), plain(firstPlace), cv::NORM_INF) > 0,
              c.firstPlacePixelated)
        << c.what;
    EXPECT_EQ(videoFrames(run.dir.file("mosaik.avi")), run.spec.frames) << c.what;
  }
}

TEST(TemplateEffects, FixedAreaMagnifierStaysOnTheClickedArea) {
  test::TrackingRun run;
  run.prepare(slowClip());
  EffectsPlan& e = run.plan.effects;
  e.onFixedArea = true;
  e.magnifyMode = kMagnifyRect;
  e.magnifyTenths = 15;
  run.plan.object.clicked = {40, 30, 80, 60};
  e.pointBox = {40, 30};
  e.fixedAreaCentre = {60, 45};
  ASSERT_EQ(run.run(), 0);
  cv::Mat expected = lastInputFrame(run);
  ASSERT_TRUE(magnify(expected, {40, 30, 40, 30}, {60, 45},
                      {kMagnifyRect, kLookBlackOutside, magnifyFactor(15)}));
  const cv::Mat lupe = cv::imread(run.dir.file("lupe.bmp"), cv::IMREAD_COLOR);
  EXPECT_EQ(cv::norm(lupe, expected, cv::NORM_INF), 0);
  EXPECT_EQ(run.track.trackedPoint, cv::Point(60, 45));
  EXPECT_EQ(videoFrames(run.dir.file("magnify.avi")), run.spec.frames);
}

}  // namespace
}  // namespace zv
