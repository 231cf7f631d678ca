// The finished video result_zv.avi from a plan alone, with nobody watching,
// against the same plan watched by the interactive program's windows.
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include "engine/finished_video_output.h"
#include "stages/window_observer.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

constexpr int kFrames = 10;

// A position file with the records 0 .. kFrames - 1 of value(k).
void writeRecords(const test::TempDir& dir, const std::string& name, int (*value)(int)) {
  std::string text = "type int\ndefault 0\n";
  for (int k = 0; k < kFrames; ++k)
    text += std::to_string(k) + " " + std::to_string(value(k)) + "\n";
  dir.touch(name, text);
}

void writeRunRecords(const test::TempDir& dir) {
  writeRecords(dir, "x.txt", [](int k) { return 2 * k - 5; });
  writeRecords(dir, "y.txt", [](int k) { return 4 - k; });
  writeRecords(dir, "rex.txt", [](int k) { return 20 + k; });
  writeRecords(dir, "rey.txt", [](int k) { return 12 + k / 2; });
}

TEST(EngineFinishedVideo, APlanAloneWritesTheVideoOfTheInteractiveRun) {
  test::TempDir clipDir;
  test::ClipSpec spec;
  spec.frames = kFrames;
  spec.centre = [](int k) { return cv::Point2d(100 + 3 * k, 120 - 2 * k); };
  const test::Clip clip = test::writeSyntheticClip(clipDir.file("clip.avi"), spec);
  ASSERT_FALSE(clip.path.empty());
  cv::Mat logo(16, 24, CV_8UC3, cv::Scalar(255, 0, 0));
  logo(cv::Rect(0, 0, 24, 3)).setTo(cv::Scalar(0, 255, 0));  // keyed away
  ASSERT_TRUE(cv::imwrite(clipDir.file("logo.png"), logo));

  struct Case {
    const char* name;
    bool overlay;
    bool enlargedCanvas;
  };
  for (const Case& c :
       {Case{"stabilization", false, false}, Case{"stabilization, enlarged canvas", false, true},
        Case{"overlay of the object's size", true, false}}) {
    SCOPED_TRACE(c.name);
    test::TempDir face, engine;
    writeRunRecords(face);
    writeRunRecords(engine);

    const auto planIn = [&](const test::TempDir& dir) {
      RunPlan plan;
      plan.input.workDir = dir.path();
      plan.input.videoPath = clip.path;
      plan.input.frameCount = kFrames;
      plan.input.frameRate = 25.0;
      plan.overlay.enlargedCanvas = c.enlargedCanvas;
      plan.output.background = kBackgroundWhite;
      plan.overlay.on = c.overlay;
      plan.tracker.zoomSearch = ZoomSearch::kScale;
      plan.overlay.imagePath = clipDir.file("logo.png");
      plan.overlay.keyGreen = 255;
      plan.overlay.keyTolerance = 8;
      plan.overlay.opacityPercent = 70;
      return plan;
    };
    ScriptedWindows windows;
    WindowObserver watching(windows);
    ASSERT_EQ(writeFinishedVideo(planIn(face), watching), kFrames);
    ASSERT_EQ(windows.showCount("writing avi"), kFrames);

    NullObserver nobody;
    EXPECT_EQ(writeFinishedVideo(planIn(engine), nobody), kFrames);

    EXPECT_EQ(engine.read(kFinishedVideoName), face.read(kFinishedVideoName));
    EXPECT_EQ(test::readVideo(engine.file(kFinishedVideoName)).size(),
              static_cast<size_t>(kFrames));
  }
}

// Records far outside the frame, from a damaged or foreign file, would ask
// for a canvas or an overlay picture of gigabytes: the run says which file and
// frame and renders nothing, as for any unusable position file.
TEST(EngineFinishedVideo, RecordsFarOutsideTheFrameAreRefused) {
  test::TempDir clipDir;
  test::ClipSpec spec;
  spec.frames = kFrames;
  const test::Clip clip = test::writeSyntheticClip(clipDir.file("clip.avi"), spec);
  ASSERT_FALSE(clip.path.empty());
  ASSERT_TRUE(cv::imwrite(clipDir.file("logo.png"), cv::Mat(8, 8, CV_8UC3, cv::Scalar::all(90))));

  struct Case {
    const char* name;
    const char* file;
    int (*value)(int);
    bool overlay;
    bool enlargedCanvas;
  };
  for (const Case& c : {
           Case{"a huge position on the enlarged canvas", "y.txt",
                [](int k) { return k == 1 ? 777777777 : 4; }, false, true},
           Case{"positions past int's range when summed", "x.txt",
                [](int k) { return k % 2 ? 2147483647 : -2147483647; }, false, true},
           Case{"positions spread over three frames' widths", "x.txt",
                [](int k) { return k == 3 ? 1000 : -1000 + k; }, false, true},
           Case{"a huge overlay size", "rex.txt", [](int k) { return k == 2 ? 999999999 : 20; },
                true, false},
           Case{"an overlay far off the frame", "x.txt",
                [](int k) { return k == 5 ? -2147483647 : 3; }, true, false},
       }) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    writeRunRecords(dir);
    writeRecords(dir, c.file, c.value);
    RunPlan plan;
    plan.input.workDir = dir.path();
    plan.input.videoPath = clip.path;
    plan.input.frameCount = kFrames;
    plan.input.frameRate = 25.0;
    plan.overlay.on = c.overlay;
    plan.overlay.enlargedCanvas = c.enlargedCanvas;
    plan.tracker.zoomSearch = ZoomSearch::kScale;
    plan.overlay.imagePath = clipDir.file("logo.png");
    NullObserver nobody;
    testing::internal::CaptureStdout();
    EXPECT_EQ(writeFinishedVideo(plan, nobody), 0);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("no video is rendered"), std::string::npos) << said;
    EXPECT_FALSE(dir.exists(kFinishedVideoName));
  }
}

// A long video never ends the run by an exception: past a RIFF part's limit
// the writer goes on in a further part and keeps every frame; at the file's
// limit (a full disk) the run stops writing, says so, and the file plays up
// to the last frame written. The limits are made small to reach them with a
// few frames.
TEST(EngineFinishedVideo, ALongVideoGoesOnPastItsPartLimitAndStopsCleanlyAtItsFileLimit) {
  test::TempDir clipDir;
  test::ClipSpec spec;
  spec.frames = kFrames;
  spec.centre = [](int k) { return cv::Point2d(100 + 3 * k, 120 - 2 * k); };
  const test::Clip clip = test::writeSyntheticClip(clipDir.file("clip.avi"), spec);
  ASSERT_FALSE(clip.path.empty());
  struct Case {
    const char* name;
    int64_t riffLimit, fileLimit;
    bool allFrames;
  };
  for (const Case& c : {Case{"past the part limit", 64 << 10, kAviNoFileLimit, true},
                        Case{"at the file limit", 64 << 10, 160 << 10, false}}) {
    SCOPED_TRACE(c.name);
    test::TempDir work;
    writeRunRecords(work);
    RunPlan plan;
    plan.input.workDir = work.path();
    plan.input.videoPath = clip.path;
    plan.input.frameCount = kFrames;
    plan.input.frameRate = 25.0;
    AviVideoSink sink;
    sink.setSizeLimits(c.riffLimit, c.fileLimit);
    NullObserver nobody;
    int written = -1;
    EXPECT_NO_THROW(written = writeFinishedVideo(plan, nobody, sink));
    EXPECT_EQ(sink.good(), c.allFrames);
    if (c.allFrames) {
      EXPECT_EQ(written, kFrames);
    } else {
      EXPECT_GT(written, 0);
      EXPECT_LT(written, kFrames);
    }
    EXPECT_EQ(static_cast<int>(test::readVideo(work.file(kFinishedVideoName)).size()), written);
  }
}

}  // namespace
}  // namespace zv
