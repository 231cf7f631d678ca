// The effects of one lost frame as the covering of a lost object places
// them: left off, the mosaic and emphasize leave the lost object as it is;
// on a grown place every effect goes there; past the limit the mosaic covers
// the whole frame and emphasize and the magnifier stop.
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "engine/effect_pass.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

const cv::Size kFrame(160, 120);

// Red and blue squares of 2 pixels: every mosaic cell over them shows.
cv::Mat redBlueChecker() {
  cv::Mat m(kFrame, CV_8UC3, cv::Scalar(200, 0, 0));
  for (int y = 0; y < kFrame.height; y += 2)
    for (int x = (y / 2 % 2) * 2; x < kFrame.width; x += 4)
      m(cv::Rect(x, y, 2, 2)).setTo(cv::Scalar(0, 0, 200));
  return m;
}

// The mosaic, emphasize on the red squares and the rectangle magnifier.
RunPlan effectsPlan(const std::string& dir) {
  RunPlan p;
  p.mode = kTemplateTracking;
  p.input.workDir = dir;
  p.input.frameRate = 25.0;
  p.effects.mosaic = true;
  p.effects.mosaicCell = 8;
  p.effects.emphasize = true;
  p.effects.emphasizeBlue = {0};
  p.effects.emphasizeGreen = {0};
  p.effects.emphasizeRed = {200};
  p.effects.magnifyMode = kMagnifyRect;
  p.effects.magnifyTenths = 20;
  return p;
}

// The smallest rectangle around the pixels that are not grey; empty if none.
cv::Rect colouredPart(const cv::Mat& picture) {
  cv::Mat bgr[3], coloured;
  cv::split(picture, bgr);
  coloured = (bgr[0] != bgr[1]) | (bgr[1] != bgr[2]);
  return cv::boundingRect(coloured);
}

bool changed(const cv::Mat& a, const cv::Mat& b, cv::Rect part) {
  return cv::norm(a(part), b(part), cv::NORM_INF) > 0;
}

TEST(EffectPassCover, ALostFrameGetsItsEffectsWhereTheCoveringPutsThem) {
  const cv::Rect window(40, 30, 30, 30);  // the tracker's window on the lost frame
  const cv::Rect grown(30, 20, 50, 50);
  const cv::Rect inside(45, 35, 20, 20), outside(110, 80, 40, 30);
  struct Case {
    const char* what;
    CoverStep cover;
    bool mosaicInside, mosaicOutside;
    cv::Rect coloured;  // where emphasize leaves colour
    bool magnified;
  } cases[] = {
      // The magnifier has always gone to the window, found or not.
      {"covering off", {CoverKind::kTracked, window}, false, false, {}, true},
      {"grown place", {CoverKind::kGrown, grown}, true, false, {30, 20, 51, 51}, true},
      {"past the limit", {CoverKind::kWholeFrame, cv::Rect({}, kFrame)}, true, true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const cv::Mat original = redBlueChecker();
    cv::Mat frame = original.clone();
    EffectPass pass(effectsPlan(dir.path()));
    TrackedObject lost;
    lost.window = window;
    pass.onObject(frame, lost, c.cover);
    pass.finish();
    const cv::Mat mosaic = cv::imread(dir.file("mosaik.bmp"), cv::IMREAD_COLOR);
    const cv::Mat emphasized = cv::imread(dir.file("emphasize.bmp"), cv::IMREAD_COLOR);
    const cv::Mat magnified = cv::imread(dir.file("lupe.bmp"), cv::IMREAD_COLOR);
    ASSERT_FALSE(mosaic.empty() || emphasized.empty() || magnified.empty());
    EXPECT_EQ(changed(mosaic, original, inside), c.mosaicInside);
    EXPECT_EQ(changed(mosaic, original, outside), c.mosaicOutside);
    // Inside the coloured part the red squares keep their colour.
    EXPECT_EQ(colouredPart(emphasized), c.coloured & cv::Rect({}, kFrame));
    EXPECT_EQ(changed(magnified, original, cv::Rect({}, kFrame)), c.magnified);
  }
}

}  // namespace
}  // namespace zv
