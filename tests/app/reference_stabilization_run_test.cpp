// Whole reference-area stabilization runs through the scripted backends, from
// the start screen on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "app/controller.h"
#include "media/position_records.h"
#include "platform/scripted_platform.h"
#include "support/scripted_run.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

using test::StartChoice;

// The area selection ended by a key before any corner was clicked: the run
// says that it needs a reference area and ends through the final clean-up,
// without the settings, the loop or a script.
TEST(ReferenceStabilizationRun, WithoutAReferenceAreaTheRunStopsWithAMessage) {
  test::ProgramFolder appDir;
  test::TempDir videoDir;
  const test::Clip clip =
      test::writeShakeClip(videoDir.file("shaky.avi"), test::shakeOverPan(20, {0, 0}, 3, 5));
  ASSERT_FALSE(clip.path.empty());

  auto app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  test::choose(windows, {StartChoice::kStabilize, StartChoice::kStart});
  platform.queueFileAnswer(clip.path);
  windows.key(' ');  // ends the area selection without a rectangle
  windows.setExhaustedKey(-1);

  ASSERT_EQ(runController(*app, windows, platform), 0);
  EXPECT_EQ(app->options.RunMode, kStabilizationReference);
  ASSERT_FALSE(platform.messages.empty());
  EXPECT_EQ(platform.messages.back().title, "Hint");
  EXPECT_NE(platform.messages.back().text.find("No reference area was chosen"), std::string::npos);
  EXPECT_EQ(windows.showCount("stabilization settings"), 0);
  EXPECT_FALSE(videoDir.exists("x.txt"));
  EXPECT_FALSE(videoDir.exists("video.avs"));
  EXPECT_TRUE(platform.opened.empty());
  EXPECT_TRUE(videoDir.exists("shaky.avi"));
}

TEST(ReferenceStabilizationRun, FromTheStartScreenToTheOpenedScript) {
  test::ProgramFolder appDir;
  test::TempDir videoDir;
  const cv::Size size(320, 240);
  const std::vector<cv::Point> offsets = test::shakeOverPan(80, {0.2, -0.1}, 3, 29);
  const test::Clip clip = test::writeShakeClip(
      videoDir.file("shaky.avi"), offsets, test::landscape(size + cv::Size(128, 128), 29), size);
  ASSERT_FALSE(clip.path.empty());

  auto app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  test::choose(windows, {StartChoice::kStabilize, StartChoice::kStart});
  platform.queueFileAnswer(clip.path);
  // A reference area of 100 x 80 pixels clicked anywhere; only its size
  // counts: it moves to the middle of the frame.
  windows.click("video", 20, 30);
  windows.click("video", 120, 110);
  windows.key(' ');                  // ends the area selection
  windows.key(' ');                  // ends the stabilization settings
  windows.idle(offsets.size() + 1);  // the loop goes to the end of the video

  ASSERT_EQ(runController(*app, windows, platform), 0);
  EXPECT_EQ(windows.droppedPointers(), 0);
  EXPECT_EQ(app->options.RunMode, kStabilizationReference);
  EXPECT_EQ(app->options.ZoomRotationOn, 0);
  EXPECT_EQ(app->interaction.ClickRect.left, 110);
  EXPECT_EQ(app->interaction.ClickRect.right, 210);
  EXPECT_EQ(app->interaction.ClickRect.top, 80);
  EXPECT_EQ(app->interaction.ClickRect.bottom, 160);
  EXPECT_EQ(app->panels.StabParam8, 100);  // the settings start at their start values
  ASSERT_FALSE(platform.messages.empty());
  EXPECT_EQ(platform.messages.back().title, "Hint");

  // Every frame's record moves it back to where the first frame had the
  // scene, up to the slow ramp of the segment and a pixel of truncation.
  for (const char* name : {"x.txt", "y.txt"}) {
    std::map<int, int> records;
    ASSERT_TRUE(readPositionFile(videoDir.file(name), records)) << name;
    ASSERT_EQ(records.size(), offsets.size() + 1) << name;
    const bool x = name[0] == 'x';
    for (size_t k = 1; k < offsets.size(); ++k) {
      const int before = (x ? offsets[k - 1].x : offsets[k - 1].y) + records[k - 1];
      const int now = (x ? offsets[k].x : offsets[k].y) + records[k];
      EXPECT_LE(std::abs(now - before), 2) << name << " frame " << k;
    }
    EXPECT_EQ(records[static_cast<int>(offsets.size())], 0) << name;  // the closing record
  }

  const std::string script = videoDir.read("video.avs");
  EXPECT_EQ(script.rfind("clip=avisource(\"" + clip.path + "\").converttorgb32\n", 0), 0u);
  EXPECT_NE(script.find("ConditionalReader(\"x.txt\", \"ol_x_offset\", false)\n"),
            std::string::npos);
  // The stabilized video is rendered from the records and handed to the player.
  EXPECT_TRUE(videoDir.exists("result_zv.avi"));
  EXPECT_EQ(platform.opened, (std::vector<std::string>{videoDir.file("result_zv.avi")}));
  for (const char* temporary : {"i.bmp", "image.bmp", "image1.bmp"})
    EXPECT_FALSE(videoDir.exists(temporary)) << temporary;
}

}  // namespace
}  // namespace zv
