// Tracking runs with the sub-sampled matcher on a synthetic clip: the
// position files, the colour effects on the object and on a fixed area, and
// their effect videos.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/matcher_run_tracker.h"
#include "tracking/tracking_run_fixture.h"

namespace zv {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A 40 x 40 object on a loop, on the smoother textures whose error valleys
// are wider than the coarse search step.
test::ClipSpec loopClip() {
  test::ClipSpec spec;
  spec.frames = 60;
  spec.textureCell = 12;
  spec.objectTextureCell = 24;
  spec.centre = [](int k) {
    return cv::Point2d(160 + 80 * std::sin(kTwoPi * k / 60),
                       120 + 50 * std::sin(2 * kTwoPi * k / 60));
  };
  return spec;
}

void useMatcher(test::TrackingRun& run) {
  run.plan.tracker.kind = TrackerKind::kMatcher;
  run.plan.tracker.sampleSpacing = run.plan.tracker.searchSpacing = 5;
  run.plan.tracker.rotationSteps = 5;
}

int videoFrames(const std::string& path) {
  cv::VideoCapture capture(path);
  int n = 0;
  cv::Mat frame;
  while (capture.read(frame)) ++n;
  return n;
}

TEST(MatcherRun, RecordsFollowTheObjectAndTheColorEffectsWriteTheirVideos) {
  struct Case {
    const char* effect;
    bool emphasize, colorize;
  };
  for (const Case& c : {Case{"emphasize", true, false}, Case{"colorize", false, true}}) {
    test::TrackingRun run;
    run.prepare(loopClip());
    run.limitSearch(20);
    useMatcher(run);
    EffectsPlan& e = run.plan.effects;
    e.emphasize = c.emphasize;
    e.colorize = c.colorize;
    e.emphasizeBlue = e.emphasizeGreen = e.emphasizeRed = {255};
    e.colorizeRules = {0, 0, 255, 128, 128, 85};
    e.colorizeRuleCount = 1;
    e.colorizeGreyLimit = 255;
    ASSERT_EQ(run.run(), 0);
    const cv::Point target = run.track.targetPoint;
    const std::map<int, int> xs = run.records("x.txt"), ys = run.records("y.txt");
    ASSERT_EQ(xs.size(), 61u);
    // The object is drawn at whole pixels, half a pixel off its path at
    // most, and the refreshed template may lie half a pixel off the object.
    for (int k = 0; k < 60; ++k) {
      EXPECT_NEAR(xs.at(k), target.x - run.clip.centres[k].x, 1.5) << c.effect << " " << k;
      EXPECT_NEAR(ys.at(k), target.y - run.clip.centres[k].y, 1.5) << c.effect << " " << k;
    }
    const std::string video = run.dir.file(std::string(c.effect) + ".avi");
    EXPECT_EQ(videoFrames(video), 60) << c.effect;
    // The last picture: with emphasize, grey outside the object; with
    // colorize, red inside it wherever a pixel counts as colourless.
    const cv::Mat last = cv::imread(run.dir.file(std::string(c.effect) + ".bmp"));
    ASSERT_EQ(last.size(), cv::Size(320, 240)) << c.effect;
    const cv::Vec3b corner = last.at<cv::Vec3b>(5, 5);
    if (c.emphasize) {
      EXPECT_TRUE(corner[0] == corner[1] && corner[1] == corner[2]) << corner;
    }
    const cv::Vec3b centre = last.at<cv::Vec3b>(run.track.trackedPoint);
    if (c.colorize) {  // (0, 0, 255) shifted by the pixel's own brightness
      EXPECT_TRUE(centre[0] == centre[1] && centre[2] > centre[0] + 200) << centre;
    }
  }
}

// The whole-frame option of the colour panels: no matcher runs, every frame's
// picture is the effect on the clicked area, and the reported point stays put.
TEST(MatcherRun, AFixedAreaGetsTheEffectAndNothingIsTracked) {
  test::TrackingRun run;
  run.prepare(loopClip());
  run.limitSearch(20);
  useMatcher(run);
  run.plan.effects.emphasize = true;
  run.plan.effects.colourOnFixedArea = true;
  run.plan.object.clicked = {0, 0, 100, 50};
  run.plan.effects.greyChosenColours = true;  // with an empty set the area keeps all colours
  run.plan.object.startPoint = {70, 80};
  ASSERT_EQ(run.run(), 0);
  const std::map<int, int> xs = run.records("x.txt");
  ASSERT_EQ(xs.size(), 61u);
  for (const auto& [frame, value] : xs) EXPECT_EQ(value, run.track.targetPoint.x - 70) << frame;
  const cv::Mat last = cv::imread(run.dir.file("emphasize.bmp"));
  ASSERT_FALSE(last.empty());
  cv::VideoCapture capture(run.clip.path);
  cv::Mat frame, lastFrame;
  while (capture.read(frame)) lastFrame = frame.clone();
  const cv::Rect area(0, 0, 100, 50);
  EXPECT_EQ(cv::norm(last(area), lastFrame(area), cv::NORM_INF), 0.0);
  const cv::Vec3b outside = last.at<cv::Vec3b>(100, 200);
  EXPECT_TRUE(outside[0] == outside[1] && outside[1] == outside[2]);
}

TEST(MatcherRun, TheTemplatesAreWrittenWhenTheRunEnds) {
  test::TrackingRun run;
  run.prepare(loopClip());
  run.limitSearch(20);
  useMatcher(run);
  run.plan.tracker.zoomSearch = ZoomSearch::kScale;
  ASSERT_EQ(run.run(), 0);
  EXPECT_TRUE(run.dir.exists("image1.bmp"));
  int copies = 0;
  for (int i = 0; i < kScaledCopies; ++i) copies += run.dir.exists(scaledCopyFile(i)) ? 1 : 0;
  EXPECT_EQ(copies, kScaledCopies);
}

}  // namespace
}  // namespace zv
