// A whole workshop run through the scripted backends: the start screen, the
// video, filters set by clicks on both pages of "settings" and on a slot's
// rectangle in "settings 2", a filter of the second page, a step through the video in "frames", a
// key, and result.bmp compared with the pipeline's own output for that frame.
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

TEST(WorkshopRun, FiltersSetByClicksGiveTheSavedResult) {
  test::ProgramFolder appDir;
  test::TempDir videoDir;
  test::ClipSpec spec;
  spec.frames = 6;
  const test::Clip clip = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
  ASSERT_FALSE(clip.path.empty());

  auto app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  test::choose(windows, {StartChoice::kWorkshop, StartChoice::kStart});
  platform.queueFileAnswer(clip.path);
  // Page 1: brightness (row 3) to (370 - 70) * 511 / 512 = 299, the flip
  // across (row 10) on.
  windows.click("settings", 370, rowMiddle(3));
  windows.click("settings", 582, rowMiddle(10));
  // Brightness only from column (134 - 68) * 320 / 132 = 160 on.
  windows.click("settings 2", 134, rowMiddle(3));
  // Page 2 and back: its switches keep page 1's values. Slot 21 (row 1) at
  // (144 - 70) * 7 / 512 = 1 mirrors the brightness of every channel.
  windows.click("settings", 770, 60);
  windows.click("settings", 144, rowMiddle(1));
  windows.click("settings", 805, 189);  // gain lifts the shadows
  windows.click("settings", 770, 60);
  // One frame on, with the frames window's plus button.
  windows.click("frames", 600, 9);
  windows.idle(2);
  windows.key('s');

  ASSERT_EQ(runController(*app, windows, platform), 0);
  EXPECT_EQ(windows.droppedPointers(), 0);
  EXPECT_EQ(app->options.RunMode, kWorkshop);
  EXPECT_EQ(app->tracking.CurrentFrame, 1);
  EXPECT_EQ(app->interaction.FilterPage, 1);
  EXPECT_EQ(app->panels.FilterSlots[2].level, 299);
  EXPECT_EQ(app->panels.FilterSlots[2].regionLeft, 160);
  EXPECT_EQ(app->panels.FilterSlots[9].level, 1);
  EXPECT_EQ(app->panels.GainShadowMode, 1);
  EXPECT_EQ(app->panels.FilterSlots[20].level, 1);
  for (const RecordedMessage& m : platform.messages)
    EXPECT_EQ(m.text.find("not built yet"), std::string::npos) << m.text;
  for (const char* window : {"settings", "settings 2", "frames", "video"})
    EXPECT_GT(windows.showCount(window), 0) << window;

  cv::Mat expected = test::frameAt(clip.path, 1);
  ASSERT_FALSE(expected.empty());
  PipelineSettings s;
  for (FilterSlot& slot : s.slotTable) {
    slot.regionRight = spec.width;
    slot.regionBottom = spec.height;
  }
  s.slotTable[kSlotPosterize - 1].level = 1;
  s.slotTable[kSlotBrightness - 1].level = 299;
  s.slotTable[kSlotBrightness - 1].regionLeft = 160;
  s.slotTable[kSlotFlipHorizontal - 1].level = 1;
  s.slotTable[kSlotBrightnessInvert - 1].level = 1;
  s.gainShadow = true;
  const PipelineResult r = applyFilterPipeline(expected, s);
  const cv::Mat saved = cv::imread(videoDir.file("result.bmp"), cv::IMREAD_COLOR);
  ASSERT_EQ(saved.size(), cv::Size(640, 512));
  EXPECT_EQ(cv::norm(saved, r.picture, cv::NORM_INF), 0.0);
  // The brightened half now lies on the left, turned the darker one by the
  // mirrored brightness of slot 21.
  EXPECT_LT(cv::mean(saved(cv::Rect(0, 0, 320, 512)))[0],
            cv::mean(saved(cv::Rect(320, 0, 320, 512)))[0]);
  EXPECT_FALSE(videoDir.exists("i.bmp"));
}

// Slot 23 at level 3 on frame 1: the frames 1 and 0 are merged (there is no
// frame before 0), as grabbed into it0.bmp and it1.bmp; the working files are
// gone after the run.
TEST(WorkshopRun, FrameTrailMergesTheFramesThatExist) {
  test::ProgramFolder appDir;
  test::TempDir videoDir;
  test::ClipSpec spec;
  spec.frames = 6;
  const test::Clip clip = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
  ASSERT_FALSE(clip.path.empty());

  auto app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  test::choose(windows, {StartChoice::kWorkshop, StartChoice::kStart});
  platform.queueFileAnswer(clip.path);
  windows.click("frames", 600, 9);
  windows.click("settings", 770, 60);
  windows.click("settings", 86, rowMiddle(3));  // (86 - 70) * 100 / 512 = 3
  windows.idle(2);
  windows.key('s');
  ASSERT_EQ(runController(*app, windows, platform), 0);
  EXPECT_EQ(windows.droppedPointers(), 0);
  EXPECT_EQ(app->tracking.CurrentFrame, 1);
  EXPECT_EQ(app->panels.FilterSlots[22].level, 3);

  cv::Mat expected = test::frameAt(clip.path, 1);
  PipelineSettings s;
  for (FilterSlot& slot : s.slotTable) {
    slot.regionRight = spec.width;
    slot.regionBottom = spec.height;
  }
  s.slotTable[kSlotPosterize - 1].level = 1;
  s.slotTable[kSlotFrameTrail - 1].level = 3;
  s.trailFrames = {expected.clone(), test::frameAt(clip.path, 0)};
  const PipelineResult r = applyFilterPipeline(expected, s);
  const cv::Mat saved = cv::imread(videoDir.file("result.bmp"), cv::IMREAD_COLOR);
  ASSERT_EQ(saved.size(), cv::Size(640, 512));
  EXPECT_EQ(cv::norm(saved, r.picture, cv::NORM_INF), 0.0);
  // The trail differs from the frame alone: frame 0 left its mark.
  cv::Mat alone = test::frameAt(clip.path, 1), resized;
  cv::resize(alone, resized, {640, 512}, 0, 0, cv::INTER_LINEAR);
  EXPECT_GT(cv::norm(saved, resized, cv::NORM_INF), 0.0);
  for (const char* file : {"it0.bmp", "it1.bmp", "it2.bmp"}) EXPECT_FALSE(videoDir.exists(file));
}

}  // namespace
}  // namespace zv
