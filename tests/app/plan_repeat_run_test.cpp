// A plan saved by a scripted interactive run, carried out again by the
// command line on the same clip, gives the same files: the position files
// and the script byte for byte, the finished video frame for frame.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "app/controller.h"
#include "cli/command_line.h"
#include "media/position_records.h"
#include "plan/plan_file.h"
#include "platform/scripted_platform.h"
#include "support/scripted_run.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

using test::StartChoice;

namespace fs = std::filesystem;

const char* const kCompared[] = {"x.txt", "y.txt", "video.avs"};

// The template tracking run of the interactive program, from the start
// screen: search limit area, the template drawn with two clicks, a key.
void runInteractive(const test::Clip& clip, int frames) {
  auto app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  test::choose(windows,
               {StartChoice::kTemplateTracking, StartChoice::kSearchLimit, StartChoice::kStart});
  platform.queueFileAnswer(clip.path);
  // The template first: a new template places the search limit area around
  // itself, and the sliders then set it to (60, 80) 120 x 80.
  windows.click("video", 80, 100);
  windows.click("video", 120, 140);
  windows.click("settings", 167, 48);
  windows.click("settings", 242, 61);
  windows.click("settings", 263, 22);
  windows.click("settings", 242, 35);
  windows.key(' ');
  windows.idle(frames + 1);
  ASSERT_EQ(runController(*app, windows, platform), 0);
}

int runCli(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return runCommandLine(static_cast<int>(args.size()), argv.data());
}

TEST(PlanRepeatRun, TheCommandLineRepeatsAnInteractiveTemplateRunExactly) {
  test::ProgramFolder appDir;
  test::TempDir videoDir, firstRun;
  test::ClipSpec spec;
  spec.frames = 40;
  spec.centre = [](int k) {
    return cv::Point2d(100 + 2 * k, 120 + 30 * std::sin(6.283185307179586 * k / 40));
  };
  const test::Clip clip = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
  ASSERT_FALSE(clip.path.empty());
  runInteractive(clip, spec.frames);

  ASSERT_TRUE(videoDir.exists("run.toml"));
  const PlanFileRead saved = readPlanFile(videoDir.file("run.toml"));
  ASSERT_TRUE(saved.ok) << saved.error;
  EXPECT_EQ(saved.plan.input.videoPath, clip.path);
  for (const char* name : kCompared) fs::copy_file(videoDir.file(name), firstRun.file(name));
  const std::vector<cv::Mat> firstVideo = test::readVideo(videoDir.file("result_zv.avi"));
  ASSERT_EQ(static_cast<int>(firstVideo.size()), spec.frames);
  fs::copy_file(videoDir.file("run.toml"), firstRun.file("run.toml"));
  for (const char* name : kCompared) fs::remove(videoDir.file(name));
  fs::remove(videoDir.file("result_zv.avi"));

  ASSERT_EQ(runCli({"zelkova", "run", firstRun.file("run.toml"), clip.path, "--quiet"}), 0);
  for (const char* name : kCompared) EXPECT_EQ(videoDir.read(name), firstRun.read(name)) << name;
  const std::vector<cv::Mat> again = test::readVideo(videoDir.file("result_zv.avi"));
  ASSERT_EQ(again.size(), firstVideo.size());
  for (size_t k = 0; k < again.size(); ++k)
    EXPECT_EQ(cv::norm(again[k], firstVideo[k], cv::NORM_INF), 0.0) << "frame " << k;
}

// The same plan on another clip, whose object starts where the first one's
// did but goes another way: the template is cut from that clip's first frame
// and the records follow its object.
// The position records of a run follow the clip's object within a pixel.
void expectRecordsFollow(const std::string& outDir, const test::Clip& clip, int frames) {
  const cv::Point target(160, 120);
  for (const char* name : {"x.txt", "y.txt"}) {
    std::map<int, int> records;
    ASSERT_TRUE(readPositionFile(outDir + name, records)) << outDir << name;
    const bool x = name[0] == 'x';
    for (int k = 0; k < frames; ++k) {
      const double expected = x ? target.x - clip.centres[k].x : target.y - clip.centres[k].y;
      EXPECT_NEAR(records[k], expected, 1.0) << outDir << name << " frame " << k;
    }
  }
}

TEST(PlanRepeatRun, TheSavedPlanFollowsTheObjectOfAnotherClip) {
  test::ProgramFolder appDir;
  test::TempDir videoDir, otherDir;
  test::ClipSpec spec;
  spec.frames = 30;
  spec.centre = [](int k) { return cv::Point2d(100 + 2 * k, 120); };
  const test::Clip first = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
  spec.centre = [](int k) { return cv::Point2d(100 + k, 120 + 1.5 * k); };
  spec.seed = 9;
  const test::Clip other = test::writeSyntheticClip(otherDir.file("other.avi"), spec);
  ASSERT_FALSE(first.path.empty() || other.path.empty());
  runInteractive(first, spec.frames);

  ASSERT_EQ(runCli({"zelkova", "run", videoDir.file("run.toml"), other.path, "--out",
                    otherDir.file("out"), "--quiet"}),
            0);
  expectRecordsFollow(otherDir.file("out/"), other, spec.frames);
  EXPECT_FALSE(fs::exists(otherDir.file("out/image1.bmp")));  // removed like the interactive run's
}

// An object that starts elsewhere: --rect gives its rectangle, and the
// plan's search limit area moves with it.
TEST(PlanRepeatRun, AnotherRectangleFromTheCommandLine) {
  test::ProgramFolder appDir;
  test::TempDir videoDir, otherDir;
  test::ClipSpec spec;
  spec.frames = 30;
  spec.centre = [](int k) { return cv::Point2d(100 + 2 * k, 120); };
  const test::Clip first = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
  spec.centre = [](int k) { return cv::Point2d(200 + k, 110 - 0.5 * k); };
  const test::Clip other = test::writeSyntheticClip(otherDir.file("other.avi"), spec);
  ASSERT_FALSE(first.path.empty() || other.path.empty());
  runInteractive(first, spec.frames);

  ASSERT_EQ(runCli({"zelkova", "run", videoDir.file("run.toml"), other.path, "--rect",
                    "180,90,40,40", "--out", otherDir.file("out"), "--quiet"}),
            0);
  expectRecordsFollow(otherDir.file("out/"), other, spec.frames);
  const PlanFileRead carried = readPlanFile(otherDir.file("out/run.toml"));
  ASSERT_TRUE(carried.ok) << carried.error;
  EXPECT_EQ(carried.plan.tracker.searchArea, cv::Rect(160, 70, 120, 80));
}

}  // namespace
}  // namespace zv
