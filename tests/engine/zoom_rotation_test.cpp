// The zoom-and-rotation stabilization from a plan alone, with nobody
// watching, against the same run through the interactive record and
// scripted windows.
#include <gtest/gtest.h>

#include <memory>

#include "engine/zoom_rotation_stabilization.h"
#include "platform/scripted_platform.h"
#include "stages/zoom_rotation_stage.h"
#include "support/similarity_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

constexpr int kFrames = 40;

TEST(EngineZoomRotation, APlanAloneWritesTheVideoAndMotionsOfTheInteractiveRun) {
  test::TempDir clipDir, face, engine;
  test::CameraClipSpec spec;
  spec.frames = kFrames;
  spec.camera = test::shakyCamera(21, 3.0, 2.0, 0.03, {0.8, -0.4});
  const test::CameraClip clip = test::writeCameraClip(clipDir.file("clip.avi"), spec);
  ASSERT_FALSE(clip.path.empty());
  const ClickRectangle area{40, 30, 280, 200};

  auto app = std::make_unique<AppState>();
  app->RunMode = kStabilizationZoomRotation;
  app->ZoomRotationOn = 1;
  app->VideoPath = clip.path;
  app->WorkDir = face.path();
  app->FrameWidth = static_cast<float>(spec.size.width);
  app->FrameHeight = static_cast<float>(spec.size.height);
  app->ClickRect = area;
  app->ClickRectState = 2;
  app->StabParam5 = 150;
  app->StabParam6 = 10;
  app->StabParam7 = 8;
  app->StabParam9 = 5.0f;
  app->StabParam10 = 6;
  app->StabParam11 = 7;
  app->StabSwitch4 = 1;
  app->ScriptBackground = kBackgroundMirrored;
  ScriptedWindows windows;
  windows.setExhaustedKey(-1);
  ScriptedPlatform platform;
  ASSERT_EQ(runZoomRotationStabilization(*app, windows, platform), 0);
  ASSERT_EQ(windows.showCount("video"), kFrames);

  RunPlan plan;
  plan.mode = kStabilizationZoomRotation;
  plan.zoomRotation = true;
  plan.input.videoPath = clip.path;
  plan.input.workDir = engine.path();
  plan.input.frameWidth = static_cast<float>(spec.size.width);
  plan.input.frameHeight = static_cast<float>(spec.size.height);
  plan.object.clicked = area;
  plan.object.clickedComplete = true;
  ZoomRotationPlan& z = plan.zoomRotationSettings;
  z.featuresPerFrame = 150;
  z.largestShiftPercent = 10;
  z.largestZoomPercent = 8;
  z.largestRotationDegrees = 5.0f;
  z.smoothingFrames = 6;
  z.leastFeatureDistance = 7;
  z.zoomToHideBorders = true;
  plan.output.background = kBackgroundMirrored;
  NullObserver nobody;
  const ZoomRotationResult r = runZoomRotation(plan, nobody);

  EXPECT_EQ(r.measuredFrames, kFrames);
  EXPECT_EQ(r.renderedFrames, kFrames);
  EXPECT_GT(r.zoom, 1.0) << "the zoom hides the borders";
  EXPECT_EQ(engine.read("result_zv.txt"), face.read("result_zv.txt"));
  EXPECT_EQ(engine.read("result_zv.avi"), face.read("result_zv.avi"));
  const std::vector<cv::Mat> frames = test::readVideo(engine.file("result_zv.avi"));
  ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames));
}

}  // namespace
}  // namespace zv
