// A whole template tracking run through the scripted backends ends with
// result_zv.avi, in which the tracked object stands on the target point, and
// that video is what the desktop is asked to open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "app/controller.h"
#include "platform/scripted_platform.h"
#include "support/scripted_run.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

using test::StartChoice;

// The centre of the best match of the object's picture in a frame.
cv::Point objectCentre(const cv::Mat& frame, const cv::Mat& object) {
  cv::Mat scores;
  cv::matchTemplate(frame, object, scores, cv::TM_SQDIFF_NORMED);
  cv::Point best;
  cv::minMaxLoc(scores, nullptr, nullptr, &best);
  return best + cv::Point(object.cols / 2, object.rows / 2);
}

TEST(FinishedVideoRun, TheObjectStandsOnTheTargetPointInEveryFrame) {
  test::ProgramFolder appDir;
  test::TempDir videoDir;
  test::ClipSpec spec;
  spec.frames = 40;
  spec.centre = [](int k) {
    return cv::Point2d(100 + 2 * k, 120 + 30 * std::sin(6.283185307179586 * k / 40));
  };
  const test::Clip clip = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
  ASSERT_FALSE(clip.path.empty());

  auto app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  test::choose(windows, {StartChoice::kTemplateTracking, StartChoice::kStart});
  platform.queueFileAnswer(clip.path);
  windows.click("video", 80, 100);  // the object of frame 0, (80, 100) to (120, 140)
  windows.click("video", 120, 140);
  windows.key(' ');
  windows.idle(spec.frames + 1);  // the run goes to the end of the video
  ASSERT_EQ(runController(*app, windows, platform), 0);
  ASSERT_EQ(app->tracking.FrameIndex, spec.frames);
  const cv::Point target(160, 120);
  ASSERT_EQ(app->tracking.TargetPoint, target);

  std::vector<cv::Mat> input, output;
  for (const auto& [path, frames] :
       {std::pair{clip.path, &input}, std::pair{videoDir.file("result_zv.avi"), &output}}) {
    cv::VideoCapture capture(path);
    for (cv::Mat frame; capture.read(frame);) frames->push_back(frame.clone());
  }
  ASSERT_EQ(output.size(), static_cast<size_t>(spec.frames));
  EXPECT_EQ(cv::VideoCapture(videoDir.file("result_zv.avi")).get(cv::CAP_PROP_FPS), spec.fps);
  const cv::Mat object = input[0](cv::Rect(80, 100, 40, 40)).clone();
  int worst = 0;
  for (int k = 0; k < spec.frames; ++k) {
    ASSERT_EQ(output[k].size(), cv::Size(320, 240));
    const cv::Point at = objectCentre(output[k], object);
    worst = std::max({worst, std::abs(at.x - target.x), std::abs(at.y - target.y)});
    EXPECT_LE(std::abs(at.x - target.x), 1) << "frame " << k << " at " << at;
    EXPECT_LE(std::abs(at.y - target.y), 1) << "frame " << k << " at " << at;
    // The control: in the input the same measure finds the object on its path.
    const cv::Point truth(std::lround(clip.centres[k].x), std::lround(clip.centres[k].y));
    EXPECT_LE(cv::norm(objectCentre(input[k], object) - truth), 1.5) << "input frame " << k;
  }
  std::cout << "largest distance of the object from the target point: " << worst << " px\n";
  EXPECT_TRUE(videoDir.exists("video.avs"));
  EXPECT_EQ(platform.opened, (std::vector<std::string>{videoDir.file("result_zv.avi")}));
}

}  // namespace
}  // namespace zv
