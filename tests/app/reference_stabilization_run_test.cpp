// Whole reference-area stabilization runs through the scripted backends, from
// the start screen on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/controller.h"
#include "platform/scripted_platform.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

const char* const kStart = "Zelkova Vovudi";

// The area selection ended by a key before any corner was clicked: the run
// says that it needs a reference area and ends through the final clean-up,
// without the settings, the loop or a script.
TEST(ReferenceStabilizationRun, WithoutAReferenceAreaTheRunStopsWithAMessage) {
  test::TempDir appDir;
  fs::copy(ZV_DATA_DIR, appDir.path(), fs::copy_options::recursive);
  test::ScopedCurrentDir cwd(appDir.path());
  test::TempDir videoDir;
  const test::Clip clip =
      test::writeShakeClip(videoDir.file("shaky.avi"), test::shakeOverPan(20, {0, 0}, 3, 5));
  ASSERT_FALSE(clip.path.empty());

  auto app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  windows.click(kStart, 60, 400);   // stabilize
  windows.click(kStart, 500, 230);  // start
  platform.queueFileAnswer(clip.path);
  windows.key(' ');  // ends the area selection without a rectangle
  windows.setExhaustedKey(-1);

  ASSERT_EQ(runController(*app, windows, platform), 0);
  EXPECT_EQ(app->RunMode, kStabilizationReference);
  ASSERT_FALSE(platform.messages.empty());
  EXPECT_EQ(platform.messages.back().title, "Hint");
  EXPECT_NE(platform.messages.back().text.find("No reference area was chosen"), std::string::npos);
  EXPECT_EQ(windows.showCount("stabilization settings"), 0);
  EXPECT_FALSE(videoDir.exists("x.txt"));
  EXPECT_FALSE(videoDir.exists("video.avs"));
  EXPECT_TRUE(platform.opened.empty());
  EXPECT_TRUE(videoDir.exists("shaky.avi"));
}

}  // namespace
}  // namespace zv
