// Multi-point tracking runs and the slope-and-mass measurement in the run
// loop, on clips of one upright square moving along a known path: the
// centroid of the grey mask, the point on the square's axis with the yellow
// cross of a plausible crossing, the run's texts and the result frames.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "platform/scripted_platform.h"
#include "support/solid_clip.h"
#include "support/temp_dir.h"
#include "tracking/position_files.h"
#include "tracking/run_marks.h"
#include "tracking/tracking_loop.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

const cv::Size kSize(320, 240);
constexpr int kFrames = 24;
constexpr int kHalf = test::kSolidSide / 2;

cv::Point path(int k) {
  return {70 + 6 * k, static_cast<int>(std::lround(120 + 40 * std::sin(k * 0.2)))};
}

// A clip of the same frame repeated; "" when the writer cannot open.
std::string writeStill(const std::string& file, const cv::Mat& frame, int frames) {
  cv::VideoWriter writer(file, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, frame.size());
  if (!writer.isOpened()) return "";
  for (int k = 0; k < frames; ++k) writer.write(frame);
  return file;
}

struct PointRun {
  test::TempDir dir;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;

  PointRun(int runMode, test::SolidLook look,
           test::ClipCoding coding = test::ClipCoding::MotionJpeg) {
    const std::string clip =
        test::writeSolidClip(dir.file("clip.avi"), kFrames, kSize, look, path, coding);
    EXPECT_FALSE(clip.empty());
    AppState& a = *app;
    a.RunMode = runMode;
    a.VideoPath = clip;
    a.WorkDir = dir.path();
    a.FrameWidth = static_cast<float>(kSize.width);
    a.FrameHeight = static_cast<float>(kSize.height);
    a.FrameCount = kFrames;
    a.FrameRate = 25.0;
    a.TargetPoint = {kSize.width / 2, kSize.height / 2};
    // Threshold tracking: the red square; multi-point tracking: the white one.
    a.RedMin = 150, a.RedMax = 256, a.GreenMax = 100, a.BlueMax = 100;
    a.BrightObjectOn = 1;
    a.MultiPointParam1 = 128;
    a.ReferenceHeight = 2 * kHalf;
    a.PlausibilityLimitA = 3, a.PlausibilityLimitB = 20, a.PlausibilityPercent = 50;
    windows.setExhaustedKey(-1);
  }

  std::vector<cv::Point> run() {
    createPositionFiles(*app);
    EXPECT_EQ(runTrackingLoop(*app, windows, platform), 0);
    appendFinalPositionLines(*app);
    std::map<int, int> x, y;
    EXPECT_TRUE(readPositionFile(dir.file("x.txt"), x));
    EXPECT_TRUE(readPositionFile(dir.file("y.txt"), y));
    std::vector<cv::Point> points;
    for (int k = 0; k < kFrames; ++k) points.push_back(app->TargetPoint - cv::Point(x[k], y[k]));
    return points;
  }
};

TEST(MultiPointRun, TheCentroidOfTheGreyMaskFollowsTheObjectAndEveryMaskIsAResultFrame) {
  for (int variant : {0, 1}) {
    PointRun run(kMultiPointTracking, test::SolidLook::WhiteOnBlack);
    run.app->MultiPointVariant = variant;  // 1: 128 * 0.255 below the brightest grey
    run.app->ResultVideoOn = 1;
    const std::vector<cv::Point> points = run.run();
    for (int k = 0; k < kFrames; ++k) {
      EXPECT_NEAR(points[k].x, path(k).x, 1) << variant << " frame " << k;
      EXPECT_NEAR(points[k].y, path(k).y, 1) << variant << " frame " << k;
    }
    EXPECT_EQ(run.app->ResultFrameCount, kFrames);
    const cv::Mat last =
        cv::imread(run.dir.file("im" + std::to_string(kFrames - 1) + ".jpg"), cv::IMREAD_GRAYSCALE);
    ASSERT_FALSE(last.empty());
    EXPECT_GT(last.at<uchar>(path(kFrames - 1)), 200);
    EXPECT_LT(last.at<uchar>(5, 5), 50);
  }
}

// The last frame of a clip as the run read it.
cv::Mat lastFrame(const std::string& clip) {
  cv::VideoCapture capture(clip);
  cv::Mat frame, last;
  while (capture.read(frame)) last = frame.clone();
  return last;
}

// An upright square: the axes cross at its top-left corner, so the point is
// the middle column of its top row, drawn with the yellow cross; the slopes
// and the mass are written above the frame counter. The extreme points are
// single pixels, so the clips keep every pixel as drawn.
TEST(MultiPointRun, SlopeAndMassPutThePointOnTheTopOfAnUprightObject) {
  struct Case {
    const char* name;
    int runMode;
    test::SolidLook look;
  };
  for (const Case& c : {Case{"threshold", kThresholdTracking, test::SolidLook::RedOnGrey},
                        Case{"multi-point", kMultiPointTracking, test::SolidLook::WhiteOnBlack}}) {
    PointRun run(c.runMode, c.look, test::ClipCoding::Uncompressed);
    run.app->SlopeMassRunCopy = 1;
    const std::vector<cv::Point> points = run.run();
    for (int k = 0; k < kFrames; ++k) {
      EXPECT_EQ(points[k].x, path(k).x) << c.name << " frame " << k;
      EXPECT_EQ(points[k].y, path(k).y - kHalf) << c.name << " frame " << k;
    }
    const cv::Mat shown = run.windows.lastShown("video");
    ASSERT_FALSE(shown.empty());
    const cv::Point p = points[kFrames - 1];
    const cv::Vec3b arm = shown.at<cv::Vec3b>(p + cv::Point(7, 0));
    EXPECT_TRUE(arm[0] < 60 && arm[1] > 200 && arm[2] > 200) << c.name << " " << arm;
    // The three texts above the frame counter change the band they are written in.
    const cv::Rect band(29, kSize.height - 135, 200, 80);
    cv::Mat diff;
    cv::absdiff(shown(band), lastFrame(run.app->VideoPath)(band), diff);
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
  PointRun run(kMultiPointTracking, test::SolidLook::WhiteOnBlack);
  run.app->VideoPath = clip;
  run.app->FrameCount = 3;
  run.app->SlopeMassRunCopy = 1;
  createPositionFiles(*run.app);
  ASSERT_EQ(runTrackingLoop(*run.app, run.windows, run.platform), 0);
  const cv::Point p = run.app->ReportedPoint;
  EXPECT_NEAR(p.x, 160, 3);
  EXPECT_NEAR(p.y, 120, 3);
  const cv::Vec3b arm = run.windows.lastShown("video").at<cv::Vec3b>(p + cv::Point(7, 0));
  EXPECT_TRUE(arm[2] > 200 && arm[1] < 60) << arm;
}

}  // namespace
}  // namespace zv
