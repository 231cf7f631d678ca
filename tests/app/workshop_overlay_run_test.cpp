// A whole workshop run with a second video and the placement panel through
// the scripted backends: the blend of slot 16 at full strength changes
// nothing while the mask is closed; a right-click rectangle and a brush
// stroke at the frame's corner in "video" open it, and result.bmp shows the
// second video there and the first everywhere else. The colour panel keys
// pixels of the second video out by colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "app/controller.h"
#include "platform/scripted_platform.h"
#include "support/scripted_run.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "ui/scripted_windows.h"
#include "workshop/filter_pipeline.h"

namespace zv {
namespace {

using test::StartChoice;

// Middle of the track of row r (1-based) of a standard row panel.
int rowMiddle(int r) {
  return test::rowMiddle(r - 1);
}

TEST(WorkshopOverlayRun, MaskPaintedInVideoOpensTheSecondVideoThere) {
  test::ProgramFolder appDir;
  test::TempDir videoDir;
  test::ClipSpec spec;
  spec.frames = 4;
  const test::Clip clip = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
  test::ClipSpec otherSpec = spec;
  otherSpec.seed = 99;
  otherSpec.centre = [](int) { return cv::Point2d(200, 60); };
  const test::Clip other = test::writeSyntheticClip(videoDir.file("other.avi"), otherSpec);
  ASSERT_FALSE(clip.path.empty());
  ASSERT_FALSE(other.path.empty());

  auto app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  test::choose(windows, {StartChoice::kWorkshop, StartChoice::kSecondVideo,
                         StartChoice::kPlacementPanel, StartChoice::kStart});
  platform.queueFileAnswer(clip.path);
  platform.queueFileAnswer(other.path);
  windows.click("settings", 582, rowMiddle(16));  // slot 16 at 255: all second video
  windows.idle(2);
  // A rectangle by two right clicks (shown 100,100 .. 300,200: frame cells
  // 50..150 x 46..93 of the 320 x 240 frame).
  windows.pointer("video", kRightDown, 300, 200, kFlagRightButton);
  windows.pointer("video", kRightDown, 100, 100, kFlagRightButton);
  windows.idle(1);
  // The brush of half size 12 held at the shown corner (639, 511): frame
  // cell (319, 239), of whose square only 13 x 13 cells lie inside.
  windows.pointer("video", kLeftDown, 639, 511, kFlagLeftButton);
  windows.pointer("video", kMouseMove, 639, 511, kFlagLeftButton);
  windows.pointer("video", kLeftUp, 639, 511, 0);
  windows.idle(2);
  windows.key('s');
  ASSERT_EQ(runController(*app, windows, platform), 0);
  EXPECT_EQ(windows.droppedPointers(), 0);
  EXPECT_GT(windows.showCount("overlay settings"), 0);
  EXPECT_EQ(app->panels.FilterSlots[15].level, 255);
  ASSERT_EQ(app->storage.OverlayMask.size(), cv::Size(320, 240));
  EXPECT_EQ(cv::countNonZero(app->storage.OverlayMask), 320 * 240 - 101 * 48 - 13 * 13);

  cv::Mat frame = test::frameAt(clip.path, 0);
  PipelineSettings s;
  for (FilterSlot& slot : s.slotTable) {
    slot.regionRight = spec.width;
    slot.regionBottom = spec.height;
  }
  s.slotTable[kSlotPosterize - 1].level = 1;
  s.slotTable[kSlotImageBlend - 1].level = 255;
  s.secondPicture = test::frameAt(other.path, 0);
  s.secondVideoFrame = s.secondPicture;
  s.placement.shifted = true;
  s.blendClosed = cv::Mat(frame.size(), CV_8U, cv::Scalar(1));
  s.blendClosed(cv::Rect(50, 46, 101, 48)).setTo(0);
  s.blendClosed(cv::Rect(307, 227, 13, 13)).setTo(0);
  cv::Mat expectedFrame = frame.clone();
  const PipelineResult r = applyFilterPipeline(expectedFrame, s);
  const cv::Mat saved = cv::imread(videoDir.file("result.bmp"), cv::IMREAD_COLOR);
  ASSERT_EQ(saved.size(), cv::Size(640, 512));
  EXPECT_EQ(cv::norm(saved, r.picture, cv::NORM_INF), 0.0);
  // The opened rectangle holds the second video, the rest the first.
  EXPECT_EQ(cv::norm(expectedFrame(cv::Rect(50, 46, 101, 48)),
                     s.secondPicture(cv::Rect(50, 46, 101, 48)), cv::NORM_INF),
            0.0);
  EXPECT_EQ(cv::norm(expectedFrame(cv::Rect(0, 0, 50, 240)), frame(cv::Rect(0, 0, 50, 240)),
                     cv::NORM_INF),
            0.0);
  EXPECT_GT(cv::norm(frame(cv::Rect(50, 46, 101, 48)), s.secondPicture(cv::Rect(50, 46, 101, 48)),
                     cv::NORM_INF),
            0.0);
}

// The colour panel instead: with every tolerance at 255 each pixel of the
// second video matches the key and takes no part, so the blend leaves the
// frame as it is; a Ctrl + right click in "video" takes the colour under the
// pointer as the key colour.
TEST(WorkshopOverlayRun, ColorKeyPanelExcludesMatchingPixelsAndPicksTheKey) {
  test::ProgramFolder appDir;
  test::TempDir videoDir;
  test::ClipSpec spec;
  spec.frames = 4;
  const test::Clip clip = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
  test::ClipSpec otherSpec = spec;
  otherSpec.seed = 99;
  const test::Clip other = test::writeSyntheticClip(videoDir.file("other.avi"), otherSpec);
  ASSERT_FALSE(clip.path.empty());
  ASSERT_FALSE(other.path.empty());

  auto app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  test::choose(windows, {StartChoice::kWorkshop, StartChoice::kSecondVideo,
                         StartChoice::kColorKeyPanel, StartChoice::kStart});
  platform.queueFileAnswer(clip.path);
  platform.queueFileAnswer(other.path);
  windows.click("settings", 582, rowMiddle(16));  // slot 16 at 255
  for (int row = 4; row <= 6; ++row) windows.click("overlay settings", 582, rowMiddle(row));
  windows.idle(2);
  windows.pointer("video", kMouseMove, 200, 150, 0);
  windows.pointer("video", kRightDown, 200, 150, kFlagRightButton | kFlagCtrl);
  windows.pointer("video", kRightUp, 200, 150, 0);
  windows.idle(2);
  windows.key('s');
  ASSERT_EQ(runController(*app, windows, platform), 0);
  EXPECT_EQ(windows.droppedPointers(), 0);
  EXPECT_EQ(app->panels.FilterSlots[15].level, 255);
  EXPECT_EQ(app->panels.KeyToleranceRed, 255);
  EXPECT_EQ(app->panels.KeyToleranceBlue, 255);

  cv::Mat frame = test::frameAt(clip.path, 0), resized;
  cv::resize(frame, resized, {640, 512}, 0, 0, cv::INTER_LINEAR);
  const cv::Mat saved = cv::imread(videoDir.file("result.bmp"), cv::IMREAD_COLOR);
  ASSERT_EQ(saved.size(), cv::Size(640, 512));
  EXPECT_EQ(cv::norm(saved, resized, cv::NORM_INF), 0.0);
  const cv::Vec3b picked = saved.at<cv::Vec3b>(150, 200);
  EXPECT_EQ(app->panels.KeyBlue, picked[0]);
  EXPECT_EQ(app->panels.KeyGreen, picked[1]);
  EXPECT_EQ(app->panels.KeyRed, picked[2]);
  EXPECT_EQ(app->interaction.ColorizeTool, 0);
}

}  // namespace
}  // namespace zv
