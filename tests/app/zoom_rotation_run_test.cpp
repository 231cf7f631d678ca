// A whole stabilization run with zoom and rotation detection, from the start
// screen to result_zv.avi and its motion file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "app/controller.h"
#include "platform/scripted_platform.h"
#include "stabilization/motion_file.h"
#include "support/scripted_run.h"
#include "support/similarity_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

using test::StartChoice;

TEST(ZoomRotationRun, FromTheStartScreenToASteadyVideoAndItsMotionFile) {
  test::ProgramFolder appDir;
  test::TempDir videoDir;
  test::CameraClipSpec spec;
  spec.frames = 80;
  spec.camera = test::shakyCamera(8, 3.0, 1.5, 0.02, {0.5, 0.0});
  const std::string clip = test::writeCameraClip(videoDir.file("shaky.avi"), spec).path;
  ASSERT_FALSE(clip.empty());

  auto app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  test::choose(windows, {StartChoice::kStabilize, StartChoice::kDetectZoomRotation,
                         StartChoice::kNoBorder, StartChoice::kStart});
  windows.key(' ');   // ends the stabilization settings
  windows.idle(400);  // the measuring and writing passes
  platform.queueFileAnswer(clip);
  ASSERT_EQ(runController(*app, windows, platform), 0);

  EXPECT_EQ(app->options.RunMode, kStabilizationReference);
  EXPECT_EQ(app->options.ZoomRotationOn, 1);
  cv::VideoCapture video(videoDir.file("result_zv.avi"));
  ASSERT_TRUE(video.isOpened());
  EXPECT_EQ(static_cast<int>(video.get(cv::CAP_PROP_FRAME_COUNT)), 80);
  const MotionFileRead motion = readMotionFile(videoDir.file("result_zv.txt"));
  EXPECT_TRUE(motion.complete);
  EXPECT_EQ(motion.motions.size(), 80u);
  // Zoomed in: no frame of the result shows a black border.
  cv::Mat frame;
  int darkCorners = 0;
  while (video.read(frame))
    for (cv::Point p : {cv::Point(0, 0), cv::Point(319, 0), cv::Point(0, 239), cv::Point(319, 239)})
      darkCorners += cv::norm(frame.at<cv::Vec3b>(p)) < 10;
  EXPECT_EQ(darkCorners, 0);
  // The steady video is handed to the player; no script is written.
  EXPECT_FALSE(videoDir.exists("video.avs"));
  ASSERT_FALSE(platform.opened.empty());
  EXPECT_EQ(platform.opened.back(), videoDir.file("result_zv.avi"));
}

}  // namespace
}  // namespace zv
