// The result video thresh.avi from a plan alone, with nobody watching and no
// dialog, against the same plan watched as the interactive program watches
// it: scripted windows and the dialog's answer.
#include "engine/result_video.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "media/result_rendering.h"
#include "platform/scripted_platform.h"
#include "stages/stage_observer.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

constexpr int kFrames = 6;
const cv::Size kSize(96, 64);

// The numbered frames a threshold run leaves: grey masks with a moving block;
// frame 3 is missing.
void writeMaskFrames(const test::TempDir& dir) {
  for (int k = 0; k < kFrames; ++k) {
    if (k == 3) continue;
    cv::Mat mask(kSize, CV_8UC1, cv::Scalar(0));
    cv::rectangle(mask, cv::Rect(4 + 3 * k, 10, 20, 16), cv::Scalar(255), cv::FILLED);
    cv::imwrite(resultFramePath(dir.path(), k), mask);
  }
}

TEST(EngineResultVideo, APlanAloneWritesTheVideoOfTheInteractiveRun) {
  struct Case {
    const char* name;
    bool ownAviWriter;
    ClickRectangle clicked;  // an odd side makes every frame resized
  };
  const ClickRectangle none;
  for (const Case& c : {Case{"codec MJPG", false, none}, Case{"own writer", true, none},
                        Case{"codec MJPG, odd area", false, {10, 10, 61, 40}}}) {
    SCOPED_TRACE(c.name);
    test::TempDir face, engine;
    writeMaskFrames(face);
    writeMaskFrames(engine);

    const auto planIn = [&](const test::TempDir& dir) {
      RunPlan plan;
      plan.input.workDir = dir.path();
      plan.input.frameRate = 25.0;
      plan.input.frameWidth = static_cast<float>(kSize.width);
      plan.input.frameHeight = static_cast<float>(kSize.height);
      plan.object.clicked = c.clicked;
      plan.output.ownAviWriter = c.ownAviWriter;
      return plan;
    };
    {
      ScriptedWindows windows;
      ScriptedPlatform platform;
      platform.queueChoice(0);  // the first codec (MJPG) or no compression
      RunTrack track;
      track.resultFrameCount = kFrames;
      StageObserver observer(windows, platform);
      writeResultVideo(planIn(face), track, observer);
      ASSERT_EQ(windows.showCount("writing avi"), kFrames - 1);
    }

    RunTrack track;
    track.resultFrameCount = kFrames;
    NullObserver nobody;
    const ResultVideoCounts r = writeResultVideo(planIn(engine), track, nobody);

    EXPECT_EQ(r.written, kFrames - 1);
    EXPECT_EQ(r.unreadable, 1);
    EXPECT_EQ(engine.read("thresh.avi"), face.read("thresh.avi"));
    EXPECT_EQ(test::readVideo(engine.file("thresh.avi")).size(), static_cast<size_t>(kFrames - 1));
    for (int k : {0, 5})
      EXPECT_EQ(engine.read("im" + std::to_string(k) + ".jpg"),
                face.read("im" + std::to_string(k) + ".jpg"));
  }
}

}  // namespace
}  // namespace zv
