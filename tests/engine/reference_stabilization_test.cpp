// The reference-area stabilization from a plan alone, with nobody watching,
// against the same plan watched as the interactive program watches it:
// scripted windows and message boxes.
#include "engine/reference_stabilization.h"

#include <gtest/gtest.h>

#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "engine/position_files.h"
#include "engine/run_engine.h"
#include "media/position_records.h"
#include "platform/scripted_platform.h"
#include "stages/stage_observer.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

constexpr int kFrames = 60;
const cv::Size kSize(320, 240);
const ClickRectangle kArea{kSize.width / 2 - 50, kSize.height / 2 - 40, kSize.width / 2 + 50,
                           kSize.height / 2 + 40};
const cv::Point kTarget(kSize.width / 2, kSize.height / 2);

// The first template as the area selection leaves it in a work folder.
void cutFirstTemplate(const std::string& clip, const test::TempDir& work) {
  cv::VideoCapture capture(clip);
  cv::Mat first;
  ASSERT_TRUE(capture.read(first));
  ASSERT_TRUE(
      cv::imwrite(work.file("image1.bmp"), first(cv::Rect(kArea.left, kArea.top, 100, 80))));
}

// A shaken pan over a landscape, kFrames frames of kSize.
test::Clip writeShakenClip(const test::TempDir& dir) {
  return test::writeShakeClip(dir.file("shake.avi"),
                              test::shakeOverPan(kFrames, {0.1, 0.05}, 3, 17),
                              test::landscape(kSize + cv::Size(128, 128), 17), kSize);
}

RunPlan referencePlan(const std::string& clip, const std::string& workDir) {
  RunPlan plan;
  plan.mode = kStabilizationReference;
  plan.input.videoPath = clip;
  plan.input.workDir = workDir;
  plan.input.frameWidth = static_cast<float>(kSize.width);
  plan.input.frameHeight = static_cast<float>(kSize.height);
  plan.input.frameCount = kFrames;
  plan.input.lastFrameIndex = kFrames - 1;
  plan.object.clicked = kArea;
  plan.object.clickedComplete = true;
  plan.object.targetPoint = kTarget;
  plan.reference = {20, 20, false, 3, 10, 4};
  return plan;
}

TEST(EngineReferenceStabilization, APlanAloneWritesTheRecordsOfTheInteractiveRun) {
  test::TempDir clipDir, face, engine;
  const test::Clip clip = writeShakenClip(clipDir);
  ASSERT_FALSE(clip.path.empty());
  cutFirstTemplate(clip.path, face);
  cutFirstTemplate(clip.path, engine);

  RunTrack watched;
  {
    const RunPlan plan = referencePlan(clip.path, face.path());
    createPositionFiles(face.path());
    startTrack(plan, watched);
    ScriptedWindows windows;
    windows.setExhaustedKey(-1);
    ScriptedPlatform platform;
    StageObserver observer(windows, platform);
    ASSERT_FALSE(stabilizeByReferenceArea(plan, watched, observer).videoUnreadable);
    ASSERT_EQ(windows.showCount("video"), kFrames);
  }

  const RunPlan plan = referencePlan(clip.path, engine.path());
  createPositionFiles(engine.path());
  RunTrack track;
  startTrack(plan, track);
  NullObserver nobody;
  const ReferenceRunResult r = stabilizeByReferenceArea(plan, track, nobody);

  EXPECT_EQ(r.framesRead, kFrames);
  EXPECT_FALSE(r.stopped);
  EXPECT_EQ(r.recordsWritten, kFrames) << "the end of the clip closes the open segment";
  EXPECT_EQ(watched.frameIndex, kFrames);
  for (const char* name : {"x.txt", "y.txt", "image1.bmp"})
    EXPECT_EQ(engine.read(name), face.read(name)) << name;
  EXPECT_EQ(track.offsetsX, watched.offsetsX);
  EXPECT_EQ(track.offsetsY, watched.offsetsY);
  EXPECT_EQ(track.frameIndex, watched.frameIndex);
  EXPECT_EQ(track.trackedPoint, watched.trackedPoint);
  EXPECT_EQ(track.reportedPoint, kTarget);
}

// A container that announces more frames than the video holds: the run ends
// at the last frame there is with a record for every frame (the segment still
// open is closed at the end of the video instead of being lost; its values
// may differ from a run told the true count, whose last frames close their
// segments one by one), and the script is that of a run told the true count.
TEST(EngineReferenceStabilization, AnOverstatedFrameCountLosesNoRecord) {
  test::TempDir clipDir, told, overstated;
  const test::Clip clip = writeShakenClip(clipDir);
  ASSERT_FALSE(clip.path.empty());
  RunReport reports[2];
  const test::TempDir* dirs[2] = {&told, &overstated};
  for (int k = 0; k < 2; ++k) {
    cutFirstTemplate(clip.path, *dirs[k]);
    RunPlan plan = referencePlan(clip.path, dirs[k]->path());
    if (k == 1) plan.input.frameCount = plan.input.lastFrameIndex = kFrames + 25;
    NullObserver nobody;
    reports[k] = carryOutPlan(plan, nobody);
  }
  EXPECT_EQ(reports[1].framesRead, kFrames);
  for (const char* name : {"x.txt", "y.txt"}) {
    std::map<int, int> a, b;
    ASSERT_TRUE(readPositionFile(told.file(name), a));
    ASSERT_TRUE(readPositionFile(overstated.file(name), b));
    EXPECT_EQ(a.size(), static_cast<size_t>(kFrames + 1)) << name;
    EXPECT_EQ(b.size(), a.size()) << name;
  }
  EXPECT_EQ(overstated.read("video.avs"), told.read("video.avs"));
}

// Without a reference area the plan's language tells the observer why, and
// nothing is read or written.
TEST(EngineReferenceStabilization, WithoutAReferenceAreaTheObserverIsToldInThePlansLanguage) {
  struct Told : RunObserver {
    std::vector<std::string> titles;
    void message(const std::string& title, const std::string&) override { titles.push_back(title); }
  };
  for (const auto& [language, title] : {std::pair{0, "Hint"}, std::pair{1, "Hinweis"}}) {
    test::TempDir work;
    RunPlan plan = referencePlan(work.file("missing.avi"), work.path());
    plan.output.language = language;
    RunTrack track;
    startTrack(plan, track);
    Told told;
    const ReferenceRunResult r = stabilizeByReferenceArea(plan, track, told);
    EXPECT_TRUE(r.noReferenceArea);
    EXPECT_EQ(told.titles, std::vector<std::string>{title});
    EXPECT_FALSE(work.exists("x.txt"));
    EXPECT_FALSE(work.exists("image1.bmp"));
  }
}

}  // namespace
}  // namespace zv
