// The script and the size files from a plan and a track alone, against the
// same writing from the interactive record's plan and track.
#include "engine/script_files.h"

#include <gtest/gtest.h>

#include <memory>

#include "stages/plan_from_app.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

struct Told : RunObserver {
  std::vector<std::string> files;
  void fileWritten(const std::string& path) override { files.push_back(path); }
};

TEST(EngineScriptFiles, APlanAndATrackAloneWriteTheFilesOfTheInteractiveRun) {
  struct Case {
    const char* name;
    bool overlay;
    bool enlargedCanvas;
    std::vector<std::string> files;
  };
  for (const Case& c :
       {Case{"stabilization", false, false, {"video.avs"}},
        Case{"enlarged canvas", false, true, {"video.avs"}},
        Case{"overlay of the object's size", true, false, {"rex.txt", "rey.txt", "video.avs"}}}) {
    SCOPED_TRACE(c.name);
    test::TempDir face, engine;
    for (const test::TempDir* dir : {&face, &engine})
      dir->touch("video.avs", "an earlier script that is much longer than the new one\n");

    auto app = std::make_unique<AppState>();
    app->input.WorkDir = face.path();
    app->input.VideoPath = "/clips/walk.avi";
    app->options.RunMode = kTemplateTracking;
    app->input.FrameCount = 100;
    app->input.LastFrameIndex = 5;
    app->input.FrameWidth = 640.0f;
    app->input.FrameHeight = 480.0f;
    app->input.FrameRate = 25.0;
    app->options.EnlargedCanvasOn = c.enlargedCanvas;
    app->options.ScriptBackground = kBackgroundMirrored;
    app->options.OverlayOn = c.overlay;
    app->options.ZoomSearchKind = ZoomSearch::kScale;
    app->input.OverlayImagePath = "/clips/logo.bmp";
    app->panels.KeyRed = 12;
    app->panels.KeyTolerance = 9;
    app->panels.OverlayOpacity = 60;
    app->tracking.OffsetListX = {-5, 12, 3};
    app->tracking.OffsetListY = {4, -7};
    for (int k = 0; k < 5; ++k) {
      app->storage.OverlayWidthTrack[k] = 30 + k;
      app->storage.OverlayHeightTrack[k] = 20 - k;
    }
    {
      RunTrack track;
      takeTrackFromApp(*app, track);
      NullObserver nobody;
      ASSERT_TRUE(writeScriptFiles(planFromApp(*app), track, nobody));
      giveTrackToApp(track, *app);
    }
    EXPECT_EQ(app->tracking.OffsetListX.size(), 3u) << "the record keeps its offsets";

    RunPlan plan;
    plan.mode = kTemplateTracking;
    plan.input.workDir = engine.path();
    plan.input.videoPath = "/clips/walk.avi";
    plan.input.frameCount = 100;
    plan.input.lastFrameIndex = 5;
    plan.input.frameWidth = 640.0f;
    plan.input.frameHeight = 480.0f;
    plan.input.frameRate = 25.0;
    plan.overlay.enlargedCanvas = c.enlargedCanvas;
    plan.output.background = kBackgroundMirrored;
    plan.overlay.on = c.overlay;
    plan.tracker.zoomSearch = ZoomSearch::kScale;
    plan.overlay.imagePath = "/clips/logo.bmp";
    plan.overlay.keyRed = 12;
    plan.overlay.keyTolerance = 9;
    plan.overlay.opacityPercent = 60;
    RunTrack track;
    track.offsetsX = {-5, 12, 3};
    track.offsetsY = {4, -7};
    for (int k = 0; k < 5; ++k) {
      track.overlayWidths[k] = 30 + k;
      track.overlayHeights[k] = 20 - k;
    }
    Told told;
    ASSERT_TRUE(writeScriptFiles(plan, track, told));

    std::vector<std::string> written;
    for (const std::string& name : c.files) {
      written.push_back(engine.file(name));
      EXPECT_EQ(engine.read(name), face.read(name)) << name;
    }
    EXPECT_EQ(told.files, written);
    EXPECT_EQ(engine.exists("rex.txt"), c.overlay);
  }
}

}  // namespace
}  // namespace zv
