/*
 * Drives the multi-point setup stage through scripted windows on a still frame, a light picture
 * with one dark disc 40 pixels across, written as image.bmp in a temporary work folder. Each test
 * sets panel values, queues two idle passes and the key 'c', runs the stage, then reads what the
 * windows last showed and what the stage wrote back into the app state.
 */
#include "stages/multi_point_stage.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "panels/hit_maps.h"
#include "platform/scripted_platform.h"
#include "state/panel_images.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

class MultiPointStageTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = cv::Mat(160, 240, CV_8UC3, cv::Scalar::all(230));
    cv::circle(frame, {100, 80}, 20, cv::Scalar::all(20), cv::FILLED);
    cv::imwrite(dir.file("image.bmp"), frame);
    AppState& a = *app;
    a.options.RunMode = kMultiPointTracking;
    a.input.AppDir = ZV_DATA_DIR;
    for (int i = 0; i < kPanelImageCount; ++i)
      a.input.PanelImagePaths[i] = a.input.AppDir + "/images/" + kPanelImageNames[i];
    a.input.WorkDir = dir.path();
    a.input.FrameWidth = 240.0f;
    a.input.FrameHeight = 160.0f;
    buildHitMaps(panelRecords(a));
  }
  // The queued idle passes and key are used up by this one run, so a second call in the same test
  // queues them again.
  void runTwoPassesAndKey() {
    windows.idle(2);
    windows.key('c');
    runMultiPointStage(*app, windows, platform);
  }

  test::TempDir dir;
  cv::Mat frame;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
};

TEST_F(MultiPointStageTest, PreviewFixesTheReferenceHeight) {
  app->panels.MultiPointParam1 = 100;
  runTwoPassesAndKey();
  // The disc spans rows 60 to 100, so its measured height is 40.
  EXPECT_EQ(app->tracking.ReferenceHeight, 40.0f);
  EXPECT_EQ(windows.showCount("Capture"), 3);
  EXPECT_GT(windows.showCount("settings"), 0);
  EXPECT_EQ(cv::norm(windows.lastShown("Capture"), frame, cv::NORM_INF), 0.0);
  const cv::Mat mask = windows.lastShown("Result");
  EXPECT_EQ(mask.at<uchar>(80, 100), 255);
  EXPECT_EQ(mask.at<uchar>(10, 10), 0);
  EXPECT_FALSE(windows.isOpen("Capture"));
  EXPECT_FALSE(windows.isOpen("settings"));
}

TEST_F(MultiPointStageTest, AbsoluteThresholdAbove255IsPutBackAndSaid) {
  app->panels.MultiPointParam1 = 600;
  runTwoPassesAndKey();
  EXPECT_EQ(app->panels.MultiPointParam1, 255);
  const cv::Mat capture = windows.lastShown("Capture");
  cv::Mat changed;
  cv::absdiff(capture, frame, changed);
  cv::cvtColor(changed, changed, cv::COLOR_BGR2GRAY);
  // Only the bottom rows hold the notice text; rows 0 to 134 must match the saved frame exactly.
  EXPECT_GT(cv::countNonZero(changed(cv::Rect(0, 140, 240, 20))), 0);  // the text's rows
  EXPECT_EQ(cv::countNonZero(changed(cv::Rect(0, 0, 240, 135))), 0);
  // The relative variant has no such limit.
  app->options.MultiPointVariant = 1;
  // Set again because the run above clamped it to 255.
  app->panels.MultiPointParam1 = 600;
  runTwoPassesAndKey();
  EXPECT_EQ(app->panels.MultiPointParam1, 600);
}

TEST_F(MultiPointStageTest, SearchCircleIsDrawnAndBoundsTheRadius) {
  app->options.SlopeMassOn = app->options.SlopeMassExtraOn = 1;
  app->panels.MultiPointParam1 = 100;
  app->panels.MultiPointParam2 = 30;
  app->panels.MultiPointParam3 = 100;
  app->panels.MultiPointParam4 = 80;
  runTwoPassesAndKey();
  // The diagonal is sqrt(240 * 240 + 160 * 160), about 288.4; half is about 144.2, which rounds up
  // to 145.
  EXPECT_EQ(app->panels.MultiPointDistanceBound,
            145);  // half the diagonal of 240 x 160, rounded up
  // Column 130 lies 30 pixels right of the disc's centre, outside the disc itself, so a white
  // pixel there comes from the drawn circle.
  EXPECT_EQ(windows.lastShown("Result").at<uchar>(80, 130), 255);
  EXPECT_EQ(app->tracking.ReferenceHeight, 40.0f);
}

TEST_F(MultiPointStageTest, MissingFrameEndsTheStageAtOnce) {
  // With no frame file the stage shows nothing at all.
  std::remove(dir.file("image.bmp").c_str());
  runMultiPointStage(*app, windows, platform);
  EXPECT_EQ(windows.showCount("Capture"), 0);
}

}  // namespace
}  // namespace zv
