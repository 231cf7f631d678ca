// Whole scripted runs of threshold tracking with the mosaic, of edge
// tracking with the binocular magnifier, and of multi-point tracking with the
// result video: the start screen, the video chosen
// in the file dialog, the area drawn with two clicks, the colour box or the
// edge thresholds set on the panel, the run, the position files, the effect
// video and the clean-up. Every frame of the effect video is compared with
// the effect computed on the input frame at the point the run reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "app/controller.h"
#include "effects/effect_box.h"
#include "effects/magnify.h"
#include "effects/mosaic.h"
#include "media/position_records.h"
#include "platform/scripted_platform.h"
#include "support/scripted_run.h"
#include "support/solid_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

using test::columnFor;
using test::meanDifference;
using test::readVideo;
using test::rowMiddle;
using test::StartChoice;

const cv::Size kSize(320, 240);
constexpr int kFrames = 40;

cv::Point path(int k) {
  return {90 + 3 * k, static_cast<int>(std::lround(120 + 30 * std::sin(k * 0.15)))};
}

struct EffectRun : test::ScriptedRun {
  test::TempDir videoDir;
  std::string clip;

  explicit EffectRun(test::SolidLook look) {
    clip = test::writeSolidClip(videoDir.file("walk.avi"), kFrames, kSize, look, path);
  }

  // The area (a square of `side` around the first object) and a key.
  void drawArea(int side) {
    const cv::Point c = path(0);
    windows.click("video", c.x - side / 2, c.y - side / 2);
    windows.click("video", c.x + side / 2, c.y + side / 2);
    windows.key(' ');
  }

  void setRow(int row, int value, int max) {
    windows.click("settings", columnFor(value, max), rowMiddle(row));
  }

  // The reported point of every frame, from the position files.
  std::vector<cv::Point> reported() const {
    std::map<int, int> x, y;
    EXPECT_TRUE(readPositionFile(videoDir.file("x.txt"), x));
    EXPECT_TRUE(readPositionFile(videoDir.file("y.txt"), y));
    EXPECT_EQ(x.size(), static_cast<size_t>(kFrames + 1));
    std::vector<cv::Point> points;
    const cv::Point target(kSize.width / 2, kSize.height / 2);
    for (int k = 0; k < kFrames; ++k) points.push_back(target - cv::Point(x[k], y[k]));
    return points;
  }

  int runProgram() {
    platform.queueFileAnswer(clip);
    windows.idle(kFrames + 1);
    return run();
  }
};

TEST(CentroidEffectsRun, ThresholdTrackingWithTheMosaic) {
  EffectRun run(test::SolidLook::RedOnGrey);
  ASSERT_FALSE(run.clip.empty());
  test::choose(run.windows, {StartChoice::kMosaic, StartChoice::kThresholdTracking,
                             StartChoice::kSearchLimit, StartChoice::kStart});
  run.drawArea(60);
  run.setRow(0, 150, 256);  // red minimum
  run.setRow(3, 256, 256);  // red maximum
  run.setRow(4, 100, 256);  // green maximum
  run.setRow(5, 100, 256);  // blue maximum
  run.windows.key(' ');
  ASSERT_EQ(run.runProgram(), 0);
  EXPECT_EQ(run.windows.droppedPointers(), 0);
  EXPECT_EQ(run.app->options.RunMode, kThresholdTracking);
  EXPECT_EQ(run.app->options.MosaicOn, 1);
  EXPECT_EQ(run.app->panels.EffectBoxWidth, 60);
  EXPECT_EQ(run.app->panels.EffectBoxHeight, 60);
  EXPECT_GE(run.app->panels.RedMin, 149);
  EXPECT_EQ(run.app->panels.MosaicGrain, 5);  // the start value

  const std::vector<cv::Point> points = run.reported();
  for (int k = 0; k < kFrames; ++k) {
    EXPECT_LE(std::abs(points[k].x - path(k).x), 1) << "frame " << k;
    EXPECT_LE(std::abs(points[k].y - path(k).y), 1) << "frame " << k;
  }
  // An effect run makes no script; its video is what the run presents.
  EXPECT_FALSE(run.videoDir.exists("video.avs"));
  EXPECT_FALSE(run.videoDir.exists("mosaik.bmp"));
  EXPECT_EQ(run.platform.opened, (std::vector<std::string>{run.videoDir.file("mosaik.avi")}));

  const std::vector<cv::Mat> video = readVideo(run.videoDir.file("mosaik.avi"));
  ASSERT_EQ(static_cast<int>(video.size()), kFrames);
  cv::VideoCapture input(run.clip);
  cv::Mat frame;
  for (int k = 0; k < kFrames && input.read(frame); ++k) {
    const cv::Mat expected = mosaicPointBox(frame, points[k], {60, 60}, 5);
    EXPECT_LT(meanDifference(video[k], expected), 2.0) << "frame " << k;
  }
}

TEST(CentroidEffectsRun, EdgeTrackingWithTheBinocularMagnifier) {
  EffectRun run(test::SolidLook::WhiteOnBlack);
  ASSERT_FALSE(run.clip.empty());
  test::choose(run.windows, {StartChoice::kBinocularMagnifier, StartChoice::kEdgeTracking,
                             StartChoice::kSearchLimit, StartChoice::kStart});
  run.windows.click("magnify object", columnFor(20, 100), rowMiddle(0));
  run.drawArea(60);
  run.setRow(0, 100, 2040);  // Canny thresholds
  run.setRow(1, 200, 2040);
  run.windows.key(' ');
  ASSERT_EQ(run.runProgram(), 0);
  EXPECT_EQ(run.windows.droppedPointers(), 0);
  EXPECT_EQ(run.app->options.RunMode, kEdgeTracking);
  EXPECT_EQ(run.app->options.MagnifyMode, kMagnifyBinocular);
  EXPECT_EQ(run.app->panels.MagnifyFactor, 20);
  EXPECT_EQ(run.app->panels.EffectBoxWidth, 60);
  EXPECT_EQ(run.app->panels.EffectBoxHeight, 30);

  const std::vector<cv::Point> points = run.reported();
  for (int k = 0; k < kFrames; ++k) {
    EXPECT_LE(std::abs(points[k].x - path(k).x), 2) << "frame " << k;
    EXPECT_LE(std::abs(points[k].y - path(k).y), 2) << "frame " << k;
  }
  EXPECT_FALSE(run.videoDir.exists("video.avs"));
  EXPECT_FALSE(run.videoDir.exists("lupe.bmp"));
  EXPECT_EQ(run.platform.opened, (std::vector<std::string>{run.videoDir.file("magnify.avi")}));

  const std::vector<cv::Mat> video = readVideo(run.videoDir.file("magnify.avi"));
  ASSERT_EQ(static_cast<int>(video.size()), kFrames);
  cv::VideoCapture input(run.clip);
  cv::Mat frame;
  const MagnifyOptions options{kMagnifyBinocular, run.app->options.MagnifyVariant,
                               magnifyFactor(20)};
  for (int k = 0; k < kFrames && input.read(frame); ++k) {
    cv::Mat expected = frame.clone();
    ASSERT_TRUE(magnify(expected, pointBoxWindow(points[k], {60, 30}), points[k], options));
    EXPECT_LT(meanDifference(video[k], expected), 2.0) << "frame " << k;
  }
}

// Threshold tracking with the result video over a clicked area: each frame of
// thresh.avi is the mask of that area, at the area's size, with the square
// where it stands in the area; not the whole mask squeezed into that size.
TEST(CentroidEffectsRun, ThresholdTrackingWithTheResultVideoOfTheClickedArea) {
  EffectRun run(test::SolidLook::RedOnGrey);
  ASSERT_FALSE(run.clip.empty());
  test::choose(run.windows,
               {StartChoice::kThresholdTracking, StartChoice::kResultVideo, StartChoice::kStart});
  const cv::Rect area(40, 70, 220, 120);
  run.windows.click("video", area.x, area.y);
  run.windows.click("video", area.x + area.width, area.y + area.height);
  run.windows.key(' ');
  run.setRow(0, 150, 256);  // red minimum
  run.setRow(3, 256, 256);  // red maximum
  run.setRow(4, 100, 256);  // green maximum
  run.setRow(5, 100, 256);  // blue maximum
  run.windows.key(' ');
  run.platform.queueChoice(0);  // Motion JPEG through the image library's writer
  ASSERT_EQ(run.runProgram(), 0);
  EXPECT_EQ(run.windows.droppedPointers(), 0);
  EXPECT_EQ(run.app->tracking.ResultFrameCount, kFrames);

  const std::vector<cv::Mat> video = readVideo(run.videoDir.file("thresh.avi"));
  ASSERT_EQ(static_cast<int>(video.size()), kFrames);
  for (int k = 0; k < kFrames; ++k) {
    ASSERT_EQ(video[k].size(), area.size()) << "frame " << k;
    cv::Mat expected(area.size(), CV_8UC3, cv::Scalar::all(0));
    cv::rectangle(expected, test::solidSquareAt(path(k) - area.tl()), cv::Scalar::all(255),
                  cv::FILLED);
    EXPECT_LT(meanDifference(video[k], expected), 4.0) << "frame " << k;
  }
}

// Two clicks one column apart make a rectangle that the evening of its width
// leaves 0 pixels wide: the area stage refuses it with a message and stays
// open, and the run goes on with the next rectangle. (Taken, it gave result
// frames of 0 x 50 and an exception from the resizing.)
TEST(CentroidEffectsRun, AThinRectangleIsRefusedAndTheStageTakesTheNextOne) {
  EffectRun run(test::SolidLook::RedOnGrey);
  ASSERT_FALSE(run.clip.empty());
  test::choose(run.windows,
               {StartChoice::kThresholdTracking, StartChoice::kResultVideo, StartChoice::kStart});
  run.windows.click("video", 40, 70);
  run.windows.click("video", 41, 120);
  run.windows.key(' ');
  const cv::Rect area(40, 70, 220, 120);
  run.windows.click("video", area.x, area.y);
  run.windows.click("video", area.x + area.width, area.y + area.height);
  run.windows.key(' ');
  run.setRow(0, 150, 256);  // red minimum
  run.setRow(3, 256, 256);  // red maximum
  run.setRow(4, 100, 256);  // green maximum
  run.setRow(5, 100, 256);  // blue maximum
  run.windows.key(' ');
  run.platform.queueChoice(0);
  ASSERT_EQ(run.runProgram(), 0);
  int refusals = 0;
  for (const RecordedMessage& m : run.platform.messages)
    refusals += m.title == "Rectangle too small";
  EXPECT_EQ(refusals, 1);
  const std::vector<cv::Mat> video = readVideo(run.videoDir.file("thresh.avi"));
  ASSERT_EQ(static_cast<int>(video.size()), kFrames);
  EXPECT_EQ(video[0].size(), area.size());
}

// Multi-point tracking of the white square with the result video through the
// program's own AVI writer: the threshold set on the multi-point panel, every
// frame's mask joined into thresh.avi as Motion-JPEG, and the video opened.
TEST(CentroidEffectsRun, MultiPointTrackingWithTheResultVideo) {
  EffectRun run(test::SolidLook::WhiteOnBlack);
  ASSERT_FALSE(run.clip.empty());
  test::choose(run.windows,
               {StartChoice::kMultiPointTracking, StartChoice::kBrightObject,
                StartChoice::kResultVideo, StartChoice::kOwnAviWriter, StartChoice::kStart});
  run.windows.key(' ');      // no area: the whole frame is measured
  run.setRow(0, 128, 1000);  // grey threshold
  run.windows.key(' ');
  run.platform.queueChoice(1);  // Motion JPEG
  ASSERT_EQ(run.runProgram(), 0);
  EXPECT_EQ(run.app->options.RunMode, kMultiPointTracking);
  EXPECT_EQ(run.app->tracking.ResultFrameCount, kFrames);
  EXPECT_NEAR(run.app->panels.MultiPointParam1, 128, 2);

  const std::vector<cv::Point> points = run.reported();
  for (int k = 0; k < kFrames; ++k) {
    EXPECT_LE(std::abs(points[k].x - path(k).x), 1) << "frame " << k;
    EXPECT_LE(std::abs(points[k].y - path(k).y), 1) << "frame " << k;
  }
  const std::string thresh = run.videoDir.file("thresh.avi");
  const std::vector<cv::Mat> video = readVideo(thresh);
  ASSERT_EQ(static_cast<int>(video.size()), kFrames);
  EXPECT_FALSE(run.videoDir.exists("im0.jpg")) << "the numbered frames are temporaries";
  // Each frame is the mask: white on the square, black elsewhere.
  for (int k = 0; k < kFrames; ++k) {
    EXPECT_GT(video[k].at<cv::Vec3b>(path(k))[0], 200) << "frame " << k;
    EXPECT_LT(video[k].at<cv::Vec3b>(5, 5)[0], 50) << "frame " << k;
  }
  const std::vector<std::string>& opened = run.platform.opened;
  EXPECT_NE(std::find(opened.begin(), opened.end(), run.videoDir.file("thresh.avi")), opened.end());
}

}  // namespace
}  // namespace zv
