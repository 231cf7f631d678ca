// A whole template tracking run through the scripted backends: the start
// screen, the video chosen in the file dialog, the search limit area set in
// the template panel, the template drawn with two clicks, a key, the run over
// every frame, the position files, the script, the finished video and the
// final clean-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A new user picks template tracking (its search limit is on from the start),
// draws the template and presses a key: the search limit area starts around
// the template. An experienced one then
// moves the area with the sliders. Both runs follow the object to the end.
TEST(TemplateTrackingRun, FromTheStartScreenToTheOpenedScript) {
  for (const bool slidersMoved : {false, true}) {
    SCOPED_TRACE(slidersMoved ? "area set with the sliders" : "start values");
    test::ProgramFolder appDir;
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
    test::choose(windows, {StartChoice::kTemplateTracking, StartChoice::kStart});
    platform.queueFileAnswer(clip.path);
    // The object of frame 0, (80, 100) to (120, 140); then perhaps the search
    // limit area (60, 80) 120 x 80 on the template panel's rows 4, 5, 2 and 3.
    windows.click("video", 80, 100);
    windows.click("video", 120, 140);
    if (slidersMoved) {
      windows.click("settings", 167, 48);
      windows.click("settings", 242, 61);
      windows.click("settings", 263, 22);
      windows.click("settings", 242, 35);
    }
    windows.key(' ');
    windows.idle(spec.frames + 1);  // the run goes to the end of the video

    ASSERT_EQ(runController(*app, windows, platform), 0);
    EXPECT_EQ(windows.droppedPointers(), 0);
    EXPECT_EQ(app->options.RunMode, kTemplateTracking);
    EXPECT_EQ(app->tracking.SearchAreaLeft, slidersMoved ? 60 : 40);
    EXPECT_EQ(app->tracking.SearchAreaTop, slidersMoved ? 80 : 60);
    EXPECT_EQ(app->tracking.FrameIndex, spec.frames);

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
}

struct CloseCase {
  const char* name;
  int framesBeforeClose;  // -1: the start screen, -2: the template selection
};

// The window manager's close: on the start screen the program ends and
// writes nothing; in the set-up the run ends with a message before any
// result; in the run's window the run stops as at a key and keeps its files.
TEST(TemplateTrackingRun, ClosingAWindowEndsWhatItBelongsTo) {
  for (const CloseCase& c :
       {CloseCase{"start screen", -1}, CloseCase{"template selection", -2}, CloseCase{"run", 10}}) {
    SCOPED_TRACE(c.name);
    test::ProgramFolder appDir;
    test::TempDir videoDir;
    test::ClipSpec spec;
    spec.frames = 30;
    const test::Clip clip = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
    ASSERT_FALSE(clip.path.empty());
    auto app = std::make_unique<AppState>();
    ScriptedWindows windows;
    ScriptedPlatform platform;
    test::choose(windows, {StartChoice::kTemplateTracking});
    if (c.framesBeforeClose == -1) windows.closeWindow(kStartWindow);
    test::choose(windows, {StartChoice::kStart});
    platform.queueFileAnswer(clip.path);
    windows.click("video", 80, 100);
    if (c.framesBeforeClose == -2) windows.closeWindow("video");
    windows.click("video", 120, 140);
    windows.key(' ');
    if (c.framesBeforeClose >= 0) {
      windows.idle(c.framesBeforeClose);
      windows.closeWindow("video");
    }
    ASSERT_EQ(runController(*app, windows, platform), 0);
    if (c.framesBeforeClose < 0) {
      EXPECT_EQ(windows.exhaustedWaits(), 0) << "no stage waited after the close";
    }
    const std::vector<std::string>& calls = windows.calls();
    const auto closed =
        std::find(calls.begin(), calls.end(),
                  "close " + std::string(c.framesBeforeClose == -1 ? kStartWindow : "video"));
    ASSERT_NE(closed, calls.end());
    for (auto it = closed; it != calls.end(); ++it)
      EXPECT_NE(it->rfind("show ", 0), 0u) << "no window is shown after the close: " << *it;
    if (c.framesBeforeClose == -1) {
      EXPECT_EQ(platform.fileDialogs, 0);
      EXPECT_FALSE(appDir.exists("lge.bin")) << "nothing written";
      EXPECT_TRUE(platform.messages.empty()) << "not even the video prompt";
      continue;
    }
    EXPECT_TRUE(appDir.exists("lge.bin"));
    if (c.framesBeforeClose == -2) {
      ASSERT_EQ(platform.messages.size(), 2u) << "the video prompt, then the close";
      EXPECT_NE(platform.messages[1].text.find("window was closed"), std::string::npos);
      for (const char* result : {"x.txt", "y.txt", "video.avs", "image.bmp", "image1.bmp"})
        EXPECT_FALSE(videoDir.exists(result)) << result;
      EXPECT_TRUE(platform.opened.empty());
      continue;
    }
    EXPECT_EQ(app->tracking.FrameIndex, c.framesBeforeClose) << "stopped as at a key";
    std::map<int, int> records;
    ASSERT_TRUE(readPositionFile(videoDir.file("x.txt"), records));
    EXPECT_EQ(records.size(), static_cast<size_t>(c.framesBeforeClose + 1));
    EXPECT_TRUE(videoDir.exists("video.avs"));
  }
}

}  // namespace
}  // namespace zv
