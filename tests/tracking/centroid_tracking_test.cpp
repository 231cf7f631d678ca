// Threshold and edge tracking runs on synthetic clips of known truth: a
// uniformly coloured object over a grey background, a white object on black,
// and an object that leaves the frame and comes back. The positions are read
// back from x.txt and y.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "platform/scripted_platform.h"
#include "support/solid_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "tracking/position_files.h"
#include "tracking/tracking_loop.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

using test::meanDifference;
using test::readVideo;

constexpr int kSide = test::kSolidSide;
const cv::Size kSize(320, 240);
using Look = test::SolidLook;

struct CentroidRun {
  test::TempDir dir;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  int frames = 0;

  void prepare(int runMode, int frameCount, Look look, const std::function<cv::Point(int)>& c) {
    frames = frameCount;
    const std::string clip = test::writeSolidClip(dir.file("clip.avi"), frames, kSize, look, c);
    ASSERT_FALSE(clip.empty());
    AppState& a = *app;
    a.RunMode = runMode;
    a.VideoPath = clip;
    a.WorkDir = dir.path();
    a.FrameWidth = static_cast<float>(kSize.width);
    a.FrameHeight = static_cast<float>(kSize.height);
    a.FrameCount = frames;
    a.FrameRate = 25.0;
    a.TargetPoint = {kSize.width / 2, kSize.height / 2};
    a.RedMin = 150, a.RedMax = 256, a.GreenMax = 100, a.BlueMax = 100;
    a.CannyThreshold1 = 100, a.CannyThreshold2 = 200;
    windows.setExhaustedKey(-1);
  }

  // The area clicked around the object of the first frame.
  void clickArea(cv::Point centre, int side) {
    app->ClickRect = {centre.x - side / 2, centre.y - side / 2, centre.x + side / 2,
                      centre.y + side / 2};
    app->ClickRectState = 2;
  }

  // ReportedPoint of every frame, from the position files.
  std::vector<cv::Point> run() {
    createPositionFiles(*app);
    EXPECT_EQ(runTrackingLoop(*app, windows, platform), 0);
    appendFinalPositionLines(*app);
    std::map<int, int> x, y;
    EXPECT_TRUE(readPositionFile(dir.file("x.txt"), x));
    EXPECT_TRUE(readPositionFile(dir.file("y.txt"), y));
    std::vector<cv::Point> points;
    for (int k = 0; k < frames; ++k) points.push_back(app->TargetPoint - cv::Point(x[k], y[k]));
    return points;
  }
};

cv::Point wave(int k) {
  return {60 + 2 * k, static_cast<int>(std::lround(120 + 40 * std::sin(k * 0.0628)))};
}

TEST(CentroidTracking, ThresholdRecordsWithinOnePixelWithAndWithoutSearchLimit) {
  for (int searchLimit : {0, 1}) {
    CentroidRun run;
    run.prepare(kThresholdTracking, 100, Look::RedOnGrey, wave);
    if (searchLimit) {
      run.app->SearchLimitOn = 1;
      run.clickArea(wave(0), 80);
    }
    const std::vector<cv::Point> points = run.run();
    for (int k = 0; k < run.frames; ++k) {
      EXPECT_LE(std::abs(points[k].x - wave(k).x), 1)
          << "search limit " << searchLimit << " frame " << k;
      EXPECT_LE(std::abs(points[k].y - wave(k).y), 1)
          << "search limit " << searchLimit << " frame " << k;
    }
    EXPECT_TRUE(run.windows.lastShown("processing").type() == CV_8UC1);
    if (searchLimit) {
      EXPECT_EQ(run.windows.lastShown("processing").size(), cv::Size(80, 80));
    }
  }
}

TEST(CentroidTracking, EdgeRecordsWithinTwoPixels) {
  for (int searchLimit : {0, 1}) {
    CentroidRun run;
    run.prepare(kEdgeTracking, 100, Look::WhiteOnBlack, wave);
    if (searchLimit) {
      run.app->SearchLimitOn = 1;
      run.clickArea(wave(0), 80);
    }
    const std::vector<cv::Point> points = run.run();
    for (int k = 0; k < run.frames; ++k) {
      EXPECT_LE(std::abs(points[k].x - wave(k).x), 2)
          << "search limit " << searchLimit << " frame " << k;
      EXPECT_LE(std::abs(points[k].y - wave(k).y), 2)
          << "search limit " << searchLimit << " frame " << k;
    }
  }
}

// Right across the frame, out beyond its right edge for a while, and back.
cv::Point outAndBack(int k) {
  const int x = k < 60 ? 160 + 4 * k : 160 + 4 * (119 - k);
  return {x, 120};
}

TEST(CentroidTracking, LostFramesKeepThePointAndTheObjectIsPickedUpAgain) {
  for (int searchLimit : {0, 1}) {
    CentroidRun run;
    run.prepare(kThresholdTracking, 120, Look::RedOnGrey, outAndBack);
    if (searchLimit) {
      run.app->SearchLimitOn = 1;
      run.clickArea(outAndBack(0), 80);
    }
    const std::vector<cv::Point> points = run.run();
    int lost = 0;
    for (int k = 1; k < run.frames; ++k) {
      const cv::Point truth = outAndBack(k);
      const bool gone = truth.x - kSide / 2 > kSize.width + 2;  // no pixel left in the frame
      const bool whole = truth.x + kSide / 2 < kSize.width - 4;
      if (gone) {
        ++lost;
        EXPECT_EQ(points[k], points[k - 1]) << "search limit " << searchLimit << " frame " << k;
      }
      if (whole) {
        EXPECT_LE(std::abs(points[k].x - truth.x), 1)
            << "search limit " << searchLimit << " frame " << k;
        EXPECT_LE(std::abs(points[k].y - truth.y), 1)
            << "search limit " << searchLimit << " frame " << k;
      }
    }
    EXPECT_GT(lost, 10);
  }
}

TEST(CentroidTracking, ResultVideoFramesAreTheMasksNumberedFromZero) {
  CentroidRun run;
  run.prepare(kThresholdTracking, 12, Look::RedOnGrey, wave);
  run.app->ResultVideoOn = 1;
  run.run();
  EXPECT_EQ(run.app->ResultFrameCount, 12);
  EXPECT_TRUE(run.dir.exists("im11.jpg"));
  EXPECT_FALSE(run.dir.exists("im12.jpg"));
  const cv::Mat saved = cv::imread(run.dir.file("im0.jpg"), cv::IMREAD_UNCHANGED);
  ASSERT_EQ(saved.type(), CV_8UC1);
  cv::VideoCapture input(run.app->VideoPath);
  cv::Mat first;
  input.read(first);
  cv::Mat mask, diff;
  cv::inRange(first, cv::Scalar(0, 0, 150), cv::Scalar(100, 100, 256), mask);
  cv::absdiff(saved, mask, diff);
  EXPECT_LT(cv::mean(diff)[0], 2.0);
  EXPECT_GT(cv::countNonZero(mask), test::kSolidSide * test::kSolidSide / 2);
}

TEST(CentroidTracking, EffectVideoHoldsEveryFramesEffectPicture) {
  struct Case {
    const char* what;
    int mosaicOn, magnifyMode;
    const char* picture;
    const char* video;
  } cases[] = {
      {"mosaic", 1, 0, "mosaik.bmp", "mosaik.avi"},
      {"binocular magnifier", 0, 2, "lupe.bmp", "magnify.avi"},
  };
  for (const Case& c : cases) {
    CentroidRun run;
    run.prepare(kThresholdTracking, 30, Look::RedOnGrey, wave);
    run.clickArea(wave(0), 60);
    run.app->MosaicOn = c.mosaicOn;
    run.app->MosaicGrain = 8;
    run.app->MagnifyMode = c.magnifyMode;
    run.app->MagnifyVariant = 2;
    run.app->MagnifyFactor = 20;
    run.app->EffectBoxWidth = 60;
    run.app->EffectBoxHeight = c.magnifyMode == 2 ? 30 : 60;
    run.run();
    const std::vector<cv::Mat> frames = readVideo(run.dir.file(c.video));
    ASSERT_EQ(static_cast<int>(frames.size()), run.frames) << c.what;
    const cv::Mat last = cv::imread(run.dir.file(c.picture), cv::IMREAD_COLOR);
    ASSERT_FALSE(last.empty()) << c.what;
    EXPECT_LT(meanDifference(frames.back(), last), 2.0) << c.what;
    // The picture is the effect, not the plain frame.
    cv::VideoCapture input(run.app->VideoPath);
    cv::Mat plain;
    for (int k = 0; k < run.frames; ++k) input.read(plain);
    const cv::Rect box =
        test::solidSquareAt(wave(run.frames - 1)) + cv::Point(-20, -20) + cv::Size(40, 40);
    EXPECT_GT(meanDifference(last(box), plain(box)), 5.0) << c.what;
  }
}

}  // namespace
}  // namespace zv
