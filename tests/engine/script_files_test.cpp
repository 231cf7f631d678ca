// The script and the size files from a plan and a track alone, against the
// same writing from the interactive record's plan and track.
#include "engine/script_files.h"

#include <gtest/gtest.h>

#include <memory>

#include "stages/plan_from_app.h"
#include "support/clip_input.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

// The clip both runs are told of; it need not exist, the files are written
// from the plan and the track alone.
const std::string kClip = "/clips/walk.avi";
constexpr int kFrames = 100;
constexpr int kLastFrame = 5;
const cv::Size kFrame(640, 480);
constexpr double kFps = 25.0;

// Collects each path reported through fileWritten, in order, so the test can require exactly the
// compared files and nothing else.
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
  // Every case writes video.avs. Only the overlay case also writes the size files rex.txt and
  // rey.txt, and these are reported before the script.
  for (const Case& c :
       {Case{"stabilization", false, false, {"video.avs"}},
        Case{"enlarged canvas", false, true, {"video.avs"}},
        Case{"overlay of the object's size", true, false, {"rex.txt", "rey.txt", "video.avs"}}}) {
    SCOPED_TRACE(c.name);
    test::TempDir face, engine;
    // Both folders start with a longer old script, so equal contents afterwards show the new
    // script replaces the whole file rather than overwriting its start.
    for (const test::TempDir* dir : {&face, &engine})
      dir->touch("video.avs", "an earlier script that is much longer than the new one\n");

    auto app = std::make_unique<AppState>();
    app->input.WorkDir = face.path();
    app->input.VideoPath = kClip;
    app->options.RunMode = kTemplateTracking;
    app->input.FrameCount = kFrames;
    app->input.LastFrameIndex = kLastFrame;
    app->input.FrameWidth = static_cast<float>(kFrame.width);
    app->input.FrameHeight = static_cast<float>(kFrame.height);
    app->input.FrameRate = kFps;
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
    // Five entries of the overlay size tracks: widths 30 to 34 and heights 20 down to 16.
    for (int k = 0; k < 5; ++k) {
      app->storage.OverlayWidthTrack[k] = 30 + k;
      app->storage.OverlayHeightTrack[k] = 20 - k;
    }
    {
      // The record's track is taken from the app state, used to write the files, then given back,
      // as the interactive run does it.
      RunTrack track;
      takeTrackFromApp(*app, track);
      NullObserver nobody;
      ASSERT_TRUE(writeScriptFiles(planFromApp(*app), track, nobody));
      giveTrackToApp(track, *app);
    }
    // Writing the files does not use up the offset lists: the record still holds all three X
    // offsets after giveTrackToApp.
    EXPECT_EQ(app->tracking.OffsetListX.size(), 3u) << "the record keeps its offsets";

    // The engine side sets by hand the values planFromApp derives from the same fields, differing
    // only in the work folder.
    RunPlan plan;
    plan.mode = kTemplateTracking;
    // clipInput takes path, folder, count, size and rate; the last frame index is set apart
    // because it is not among them.
    plan.input = test::clipInput(kClip, engine.path(), kFrames, kFrame, kFps);
    plan.input.lastFrameIndex = kLastFrame;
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
    // The full paths must match c.files in that order, so an extra or reordered report fails.
    EXPECT_EQ(told.files, written);
    EXPECT_EQ(engine.exists("rex.txt"), c.overlay);
  }
}

}  // namespace
}  // namespace zv
