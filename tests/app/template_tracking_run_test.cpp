// A whole template tracking run through the scripted backends: the start
// screen, the video chosen in the file dialog, the search limit area set in
// the template panel, the template drawn with two clicks, a key, the run over
// every frame, the position files, the script, the finished video and the
// final clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "app/controller.h"
#include "platform/scripted_platform.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "media/position_records.h"
#include "stages/run_records.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

const char* const kStart = "Zelkova Vovudi";

TEST(TemplateTrackingRun, FromTheStartScreenToTheOpenedScript) {
  test::TempDir appDir;
  fs::copy(ZV_DATA_DIR, appDir.path(), fs::copy_options::recursive);
  test::ScopedCurrentDir cwd(appDir.path());
  test::TempDir videoDir;
  test::ClipSpec spec;
  spec.frames = 60;
  spec.centre = [](int k) {
    return cv::Point2d(100 + 2 * k, 120 + 30 * std::sin(6.283185307179586 * k / 60));
  };
  const test::Clip clip = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
  ASSERT_FALSE(clip.path.empty());

  auto app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  windows.click(kStart, 100, 190);  // template tracking
  windows.click(kStart, 340, 282);  // search limit area
  windows.click(kStart, 500, 230);  // start
  platform.queueFileAnswer(clip.path);
  // The search limit area (60, 80) 120 x 80 on the template panel's rows 4,
  // 5, 2 and 3, then the object of frame 0, (80, 100) to (120, 140).
  windows.click("settings", 167, 48);
  windows.click("settings", 242, 61);
  windows.click("settings", 263, 22);
  windows.click("settings", 242, 35);
  windows.click("video", 80, 100);
  windows.click("video", 120, 140);
  windows.key(' ');
  windows.idle(spec.frames + 1);  // the run goes to the end of the video

  ASSERT_EQ(runController(*app, windows, platform), 0);
  EXPECT_EQ(windows.droppedPointers(), 0);
  EXPECT_EQ(app->RunMode, kTemplateTracking);
  EXPECT_EQ(app->SearchAreaLeft, 60);
  EXPECT_EQ(app->SearchAreaTop, 80);
  EXPECT_EQ(app->FrameIndex, spec.frames);

  const cv::Point target(160, 120);
  for (const char* name : {"x.txt", "y.txt"}) {
    std::map<int, int> records;
    ASSERT_TRUE(readPositionFile(videoDir.file(name), records)) << name;
    ASSERT_EQ(records.size(), static_cast<size_t>(spec.frames + 1)) << name;
    const bool x = name[0] == 'x';
    for (int k = 0; k < spec.frames; ++k) {
      const double expected = x ? target.x - clip.centres[k].x : target.y - clip.centres[k].y;
      EXPECT_NEAR(records[k], expected, 1.0) << name << " frame " << k;
    }
    EXPECT_EQ(records[spec.frames], records[spec.frames - 1]);
  }

  const std::string script = videoDir.read("video.avs");
  EXPECT_EQ(script.rfind("clip=avisource(\"" + clip.path + "\").converttorgb32\n", 0), 0u);
  EXPECT_NE(script.find("ConditionalReader(\"y.txt\", \"ol_y_offset\", false)\n"),
            std::string::npos);
  EXPECT_EQ(platform.opened, (std::vector<std::string>{videoDir.file("result_zv.avi")}));
  for (const char* temporary : {"i.bmp", "image.bmp", "image1.bmp"})
    EXPECT_FALSE(videoDir.exists(temporary)) << temporary;
}

}  // namespace
}  // namespace zv
