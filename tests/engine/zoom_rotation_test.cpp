// The zoom-and-rotation stabilization from a plan alone, with nobody
// watching, against the same plan watched by the interactive program's
// windows.
#include <gtest/gtest.h>

#include "engine/zoom_rotation_stabilization.h"
#include "stages/window_observer.h"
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

  // Both plans differ only in their work folder, so the two runs' files can be compared byte for
  // byte.
  const auto planIn = [&](const test::TempDir& dir) {
    RunPlan plan;
    plan.mode = kStabilizationZoomRotation;
    plan.zoomRotation = true;
    plan.input.videoPath = clip.path;
    plan.input.workDir = dir.path();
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
    return plan;
  };
  ScriptedWindows windows;
  // After the scripted keys run out, each wait returns -1 (no key pressed, as with cv::waitKey).
  // The watched run therefore never stops early, and the window shows all 40 frames.
  windows.setExhaustedKey(-1);
  WindowObserver watching(windows);
  ASSERT_GT(runZoomRotation(planIn(face), watching).measuredFrames, 0);
  ASSERT_EQ(windows.showCount("video"), kFrames);

  NullObserver nobody;
  const ZoomRotationResult r = runZoomRotation(planIn(engine), nobody);

  // The engine run measures a motion for every frame and renders each one.
  EXPECT_EQ(r.measuredFrames, kFrames);
  EXPECT_EQ(r.renderedFrames, kFrames);
  // zoomToHideBorders is set, so the computed zoom must exceed 1 to push the mirrored borders out
  // of view.
  EXPECT_GT(r.zoom, 1.0) << "the zoom hides the borders";
  // Both the motion file and the video must match the watched run exactly. Decoding the video
  // confirms it holds all 40 frames.
  EXPECT_EQ(engine.read("result_zv.txt"), face.read("result_zv.txt"));
  EXPECT_EQ(engine.read("result_zv.avi"), face.read("result_zv.avi"));
  const std::vector<cv::Mat> frames = test::readVideo(engine.file("result_zv.avi"));
  ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames));
}

}  // namespace
}  // namespace zv
