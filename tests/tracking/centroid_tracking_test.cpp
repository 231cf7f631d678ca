// Threshold, edge and multi-point tracking runs on synthetic clips of known
// truth: a uniformly coloured object over a grey background, a white object on
// black, and an object that leaves the frame and comes back; and the
// slope-and-mass measurement. The positions are read back from x.txt and
// y.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "engine/position_files.h"
#include "engine/run_track.h"
#include "engine/tracking_run.h"
#include "media/position_records.h"
#include "plan/run_plan.h"
#include "stages/window_observer.h"
#include "support/solid_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "tracking/run_marks.h"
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
  RunPlan plan;
  RunTrack track;
  ScriptedWindows windows;
  int frames = 0;

  void prepare(RunModeValue runMode, int frameCount, Look look,
               const std::function<cv::Point(int)>& c,
               test::ClipCoding coding = test::ClipCoding::MotionJpeg) {
    frames = frameCount;
    const std::string clip =
        test::writeSolidClip(dir.file("clip.avi"), frames, kSize, look, c, coding);
    ASSERT_FALSE(clip.empty());
    plan.mode = runMode;
    plan.tracker.kind = runMode == kThresholdTracking ? TrackerKind::kThreshold
                        : runMode == kEdgeTracking    ? TrackerKind::kEdge
                                                      : TrackerKind::kMultiPoint;
    plan.input.videoPath = clip;
    plan.input.workDir = dir.path();
    plan.input.frameWidth = static_cast<float>(kSize.width);
    plan.input.frameHeight = static_cast<float>(kSize.height);
    plan.input.frameCount = frames;
    plan.input.frameRate = 25.0;
    plan.object.targetPoint = {kSize.width / 2, kSize.height / 2};
    plan.tracker.colorBox.redMin = 150, plan.tracker.colorBox.redMax = 256,
    plan.tracker.colorBox.greenMax = 100, plan.tracker.colorBox.blueMax = 100;
    plan.tracker.cannyLow = 100, plan.tracker.cannyHigh = 200;
    // Multi-point tracking: the white square, brighter than grey 128.
    plan.tracker.brightObject = true;
    plan.tracker.greyThreshold = 128;
    plan.tracker.referenceHeight = kSide - 1;
    plan.tracker.levelLimitTenths = 3, plan.tracker.uprightLimitTenths = 20,
    plan.tracker.massPercent = 50;
    windows.setExhaustedKey(-1);
  }

  // The area clicked around the object of the first frame.
  void clickArea(cv::Point centre, int side) {
    plan.object.clicked = {centre.x - side / 2, centre.y - side / 2, centre.x + side / 2,
                           centre.y + side / 2};
    plan.object.clickedComplete = true;
  }

  // The tracking run from the plan's start: true when the video opened.
  bool trackFrames() {
    createPositionFiles(plan.input.workDir);
    startTrack(plan, track);
    WindowObserver observer(windows);
    return runTracking(plan, track, observer).opened;
  }

  // The reported point of every frame, from the position files.
  std::vector<cv::Point> run() {
    EXPECT_TRUE(trackFrames());
    appendFinalPositionLines(plan.input.workDir, track);
    std::map<int, int> x, y;
    EXPECT_TRUE(readPositionFile(dir.file("x.txt"), x));
    EXPECT_TRUE(readPositionFile(dir.file("y.txt"), y));
    std::vector<cv::Point> points;
    for (int k = 0; k < frames; ++k) points.push_back(track.targetPoint - cv::Point(x[k], y[k]));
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
      run.plan.tracker.searchLimit = true;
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
      run.plan.tracker.searchLimit = true;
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
      run.plan.tracker.searchLimit = true;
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
  run.plan.output.resultVideo = true;
  run.run();
  EXPECT_EQ(run.track.resultFrameCount, 12);
  EXPECT_TRUE(run.dir.exists("im11.jpg"));
  EXPECT_FALSE(run.dir.exists("im12.jpg"));
  const cv::Mat saved = cv::imread(run.dir.file("im0.jpg"), cv::IMREAD_UNCHANGED);
  ASSERT_EQ(saved.type(), CV_8UC1);
  cv::VideoCapture input(run.plan.input.videoPath);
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
    int mosaicOn;
    MagnifyShape magnifyMode;
    const char* picture;
    const char* video;
  } cases[] = {
      {"mosaic", 1, kMagnifyOff, "mosaik.bmp", "mosaik.avi"},
      {"binocular magnifier", 0, kMagnifyBinocular, "lupe.bmp", "magnify.avi"},
  };
  for (const Case& c : cases) {
    CentroidRun run;
    run.prepare(kThresholdTracking, 30, Look::RedOnGrey, wave);
    run.clickArea(wave(0), 60);
    run.plan.effects.mosaic = c.mosaicOn;
    run.plan.effects.mosaicCell = 8;
    run.plan.effects.magnifyMode = c.magnifyMode;
    run.plan.effects.magnifyVariant = 2;
    run.plan.effects.magnifyTenths = 20;
    run.plan.effects.pointBox.width = 60;
    run.plan.effects.pointBox.height = c.magnifyMode == kMagnifyBinocular ? 30 : 60;
    run.run();
    const std::vector<cv::Mat> frames = readVideo(run.dir.file(c.video));
    ASSERT_EQ(static_cast<int>(frames.size()), run.frames) << c.what;
    const cv::Mat last = cv::imread(run.dir.file(c.picture), cv::IMREAD_COLOR);
    ASSERT_FALSE(last.empty()) << c.what;
    EXPECT_LT(meanDifference(frames.back(), last), 2.0) << c.what;
    // The picture is the effect, not the plain frame.
    cv::VideoCapture input(run.plan.input.videoPath);
    cv::Mat plain;
    for (int k = 0; k < run.frames; ++k) input.read(plain);
    const cv::Rect box =
        test::solidSquareAt(wave(run.frames - 1)) + cv::Point(-20, -20) + cv::Size(40, 40);
    EXPECT_GT(meanDifference(last(box), plain(box)), 5.0) << c.what;
  }
}

// Multi-point tracking and the slope-and-mass measurement on a square moving
// along a loop: the centroid of the grey mask, the point on the square's axis
// with the yellow cross of a plausible crossing, the run's texts and the
// result frames.
constexpr int kPointFrames = 24;
constexpr int kHalf = kSide / 2;

cv::Point loop(int k) {
  return {70 + 6 * k, static_cast<int>(std::lround(120 + 40 * std::sin(k * 0.2)))};
}

// A clip of the same frame repeated; "" when the writer cannot open.
std::string writeStill(const std::string& file, const cv::Mat& frame, int frames) {
  cv::VideoWriter writer(file, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, frame.size());
  if (!writer.isOpened()) return "";
  for (int k = 0; k < frames; ++k) writer.write(frame);
  return file;
}

// The last frame of a clip as the run read it.
cv::Mat lastFrame(const std::string& clip) {
  cv::VideoCapture capture(clip);
  cv::Mat frame, last;
  while (capture.read(frame)) last = frame.clone();
  return last;
}

TEST(MultiPointRun, TheCentroidOfTheGreyMaskFollowsTheObjectAndEveryMaskIsAResultFrame) {
  for (GreyThreshold variant : {GreyThreshold::kAbsolute, GreyThreshold::kRelative}) {
    CentroidRun run;
    run.prepare(kMultiPointTracking, kPointFrames, Look::WhiteOnBlack, loop);
    // Relative: 128 * 0.255 below the brightest grey.
    run.plan.tracker.greyVariant = variant;
    run.plan.output.resultVideo = true;
    const std::vector<cv::Point> points = run.run();
    for (int k = 0; k < kPointFrames; ++k) {
      EXPECT_NEAR(points[k].x, loop(k).x, 1) << static_cast<int>(variant) << " frame " << k;
      EXPECT_NEAR(points[k].y, loop(k).y, 1) << static_cast<int>(variant) << " frame " << k;
    }
    EXPECT_EQ(run.track.resultFrameCount, kPointFrames);
    const cv::Mat last = cv::imread(run.dir.file("im" + std::to_string(kPointFrames - 1) + ".jpg"),
                                    cv::IMREAD_GRAYSCALE);
    ASSERT_FALSE(last.empty());
    EXPECT_GT(last.at<uchar>(loop(kPointFrames - 1)), 200);
    EXPECT_LT(last.at<uchar>(5, 5), 50);
  }
}

// An upright square: the axes cross at its top-left corner, so the point is
// the middle column of its top row, drawn with the yellow cross; the slopes
// and the mass are written above the frame counter. The extreme points are
// single pixels, so the clips keep every pixel as drawn.
TEST(MultiPointRun, SlopeAndMassPutThePointOnTheTopOfAnUprightObject) {
  struct Case {
    const char* name;
    RunModeValue runMode;
    test::SolidLook look;
  };
  for (const Case& c : {Case{"threshold", kThresholdTracking, Look::RedOnGrey},
                        Case{"multi-point", kMultiPointTracking, Look::WhiteOnBlack}}) {
    CentroidRun run;
    run.prepare(c.runMode, kPointFrames, c.look, loop, test::ClipCoding::Uncompressed);
    run.plan.tracker.slopeMass = true;
    const std::vector<cv::Point> points = run.run();
    for (int k = 0; k < kPointFrames; ++k) {
      EXPECT_EQ(points[k].x, loop(k).x) << c.name << " frame " << k;
      EXPECT_EQ(points[k].y, loop(k).y - kHalf) << c.name << " frame " << k;
    }
    const cv::Mat shown = run.windows.lastShown("video");
    ASSERT_FALSE(shown.empty());
    const cv::Point p = points[kPointFrames - 1];
    const cv::Vec3b arm = shown.at<cv::Vec3b>(p + cv::Point(7, 0));
    EXPECT_TRUE(arm[0] < 60 && arm[1] > 200 && arm[2] > 200) << c.name << " " << arm;
    // The three texts above the frame counter change the band they are written in.
    const cv::Rect band(29, kSize.height - 135, 200, 80);
    cv::Mat diff;
    cv::absdiff(shown(band), lastFrame(run.plan.input.videoPath)(band), diff);
    cv::cvtColor(diff, diff, cv::COLOR_BGR2GRAY);
    EXPECT_GT(cv::countNonZero(diff > 60), 300) << c.name;
  }
}

TEST(MultiPointRun, TheRunsTextsAreWrittenAsTheyStand) {
  EXPECT_EQ(slopeText("slope y", 1000.0f), "slope y: 1000.000000");
  EXPECT_EQ(slopeText("slope x", -0.25f), "slope x: -0.250000");
  EXPECT_EQ(massPercent(41.0f, 40.0f), 102u);
  EXPECT_EQ(massPercent(20.0f, 40.0f), 50u);
  EXPECT_EQ(massPercent(3.0f, 0.0f), 0u) << "an object without width";
}

// A bar turned by 30 degrees has a level horizontal axis but no upright
// vertical one: the crossing is not used and the cross stays red.
TEST(MultiPointRun, ATurnedObjectKeepsTheRedCross) {
  test::TempDir dir;
  cv::Mat frame(kSize, CV_8UC3, cv::Scalar::all(0));
  const cv::RotatedRect square(cv::Point2f(160, 120), cv::Size2f(100, 30), 30);
  cv::Point2f corners[4];
  square.points(corners);
  std::vector<cv::Point> polygon(corners, corners + 4);
  cv::fillConvexPoly(frame, polygon, cv::Scalar::all(255));
  const std::string clip = writeStill(dir.file("turned.avi"), frame, 3);
  ASSERT_FALSE(clip.empty());
  CentroidRun run;
  run.prepare(kMultiPointTracking, 3, Look::WhiteOnBlack, loop);
  run.plan.input.videoPath = clip;
  run.plan.tracker.slopeMass = true;
  ASSERT_TRUE(run.trackFrames());
  const cv::Point p = run.track.reportedPoint;
  EXPECT_NEAR(p.x, 160, 3);
  EXPECT_NEAR(p.y, 120, 3);
  const cv::Vec3b arm = run.windows.lastShown("video").at<cv::Vec3b>(p + cv::Point(7, 0));
  EXPECT_TRUE(arm[2] > 200 && arm[1] < 60) << arm;
}

// An overlay run of multi-point tracking: the square, 40 rows from top to
// bottom, is twice the reference height, so the overlay and its offset are
// twice their own size on every frame.
TEST(MultiPointRun, TheOverlayFollowsTheMeasuredZoom) {
  CentroidRun run;
  run.prepare(kMultiPointTracking, kPointFrames, Look::WhiteOnBlack, loop);
  run.plan.overlay.on = true;
  run.plan.tracker.referenceHeight = 20;
  run.plan.overlay.imageSize.width = 100;
  run.plan.overlay.imageSize.height = 50;
  run.plan.object.targetOffsetBase = {-30, -10};
  run.run();
  for (int k = 0; k < kPointFrames; ++k) {
    EXPECT_EQ(run.track.overlayWidths[k], 200) << k;
    EXPECT_EQ(run.track.overlayHeights[k], 100) << k;
  }
  EXPECT_FLOAT_EQ(run.track.measuredZoom, 2.0f);
  EXPECT_EQ(run.track.targetPoint, cv::Point(-60, -20));
}

}  // namespace
}  // namespace zv
