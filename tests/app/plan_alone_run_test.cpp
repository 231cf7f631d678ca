// Runs carried out twice on the same clip: once by the interactive
// program through the scripted windows, from the start screen, and once by
// the engine from the plan alone, with nobody watching and no record of the
// interactive program. The plan is the one the interactive run saved beside
// its results (run.toml, read with the plan file reader). Both leave the same
// files: the position files, the script and the motion file byte for byte,
// the videos frame for frame as decoded.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/clip_plan.h"
#include "cli/output_folder.h"
#include "engine/run_engine.h"
#include "panels/panel_layout.h"
#include "plan/plan_file.h"
#include "support/scripted_run.h"
#include "support/similarity_clip.h"
#include "support/solid_clip.h"
#include "support/synthetic_clip.h"
#include "support/video_compare.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using test::StartChoice;

constexpr int kFrames = 40;

struct ModeCase {
  const char* name;
  // Writes the clip (and an overlay run's image) into the folder; the clip's
  // path, or "" when it cannot be written.
  std::function<std::string(const test::TempDir&)> writeClip;
  // The start screen's choices and the set-up windows' clicks and keys.
  std::function<void(test::ScriptedRun&)> setUp;
  std::set<std::string> results;  // files the run must leave
};

std::string templateClip(const test::TempDir& dir) {
  test::ClipSpec spec;
  spec.frames = kFrames;
  spec.centre = [](int k) {
    return cv::Point2d(100 + 2 * k, 120 + 30 * std::sin(6.283185307179586 * k / kFrames));
  };
  return test::writeSyntheticClip(dir.file("walk.avi"), spec).path;
}

// Two clicks in "video": the corners of a rectangle.
void drawRectangle(test::ScriptedRun& run, cv::Point first, cv::Point second) {
  run.windows.click("video", first.x, first.y);
  run.windows.click("video", second.x, second.y);
}

// The key that ends the set-up, and the run to the end of the clip.
void runToTheEnd(test::ScriptedRun& run) {
  run.windows.key(' ');
  run.windows.idle(kFrames + 1);
}

// The threshold settings after the rectangle: a colour box of red.
void redColourBox(test::ScriptedRun& run) {
  run.windows.key(' ');
  const std::pair<int, int> rows[] = {{0, 150}, {3, 256}, {4, 100}, {5, 100}};
  for (const auto& [row, value] : rows)
    run.windows.click("settings", test::columnFor(value, 256), test::rowMiddle(row));
}

// The template from (80, 100) to (120, 140), then the search limit area
// (60, 80) 120 x 80 set on the template panel's sliders.
void templateSetUp(test::ScriptedRun& run) {
  run.choose({StartChoice::kTemplateTracking, StartChoice::kStart});
  drawRectangle(run, {80, 100}, {120, 140});
  run.windows.click("settings", 167, 48);
  run.windows.click("settings", 242, 61);
  run.windows.click("settings", 263, 22);
  run.windows.click("settings", 242, 35);
  runToTheEnd(run);
}

// The template of templateSetUp, searched for at three sizes as well.
void zoomSearchSetUp(test::ScriptedRun& run) {
  run.choose({StartChoice::kTemplateTracking, StartChoice::kZoomSearch, StartChoice::kStart});
  drawRectangle(run, {80, 100}, {120, 140});
  runToTheEnd(run);
}

// The template of templateSetUp, followed by the sub-sampled matcher.
void matcherSetUp(test::ScriptedRun& run) {
  run.choose({StartChoice::kGreyMatcher, StartChoice::kStart});
  drawRectangle(run, {80, 100}, {120, 140});
  runToTheEnd(run);
}

// The matcher with emphasize: the object of templateSetUp, the search area
// (60, 80) 80 x 80 on the matcher's panel, the colour roles swapped.
void emphasizeSetUp(test::ScriptedRun& run) {
  run.choose({StartChoice::kTemplateTracking, StartChoice::kEmphasize, StartChoice::kStart});
  drawRectangle(run, {80, 100}, {120, 140});
  const std::pair<int, cv::Point> rows[] = {
      {1, {80, 319}}, {2, {80, 239}}, {3, {60, 319}}, {4, {80, 239}}};
  for (const auto& [row, value] : rows)
    run.windows.click("settings", test::columnFor(value.x, value.y), test::rowMiddle(row));
  const PanelArea swap = colorPanelArea(26);
  run.windows.click("color settings", (swap.x0 + swap.x1) / 2, (swap.y0 + swap.y1) / 2);
  run.windows.key(' ');
  run.windows.setExhaustedKey(-1);
}

cv::Point solidPath(int k) {
  return {90 + 3 * k, static_cast<int>(std::lround(120 + 30 * std::sin(k * 0.15)))};
}

std::string solidClip(const test::TempDir& dir) {
  return test::writeSolidClip(dir.file("walk.avi"), kFrames, {320, 240}, test::SolidLook::RedOnGrey,
                              solidPath);
}

// A square of 60 pixels around the red object, and a colour box of red.
void mosaicSetUp(test::ScriptedRun& run) {
  run.choose({StartChoice::kMosaic, StartChoice::kThresholdTracking, StartChoice::kSearchLimit,
              StartChoice::kStart});
  const cv::Point c = solidPath(0);
  drawRectangle(run, c - cv::Point(30, 30), c + cv::Point(30, 30));
  redColourBox(run);
  runToTheEnd(run);
}

std::string whiteClip(const test::TempDir& dir) {
  return test::writeSolidClip(dir.file("walk.avi"), kFrames, {320, 240},
                              test::SolidLook::WhiteOnBlack, solidPath);
}

// The binocular magnifier at twice the size on the white object's edges.
void magnifierSetUp(test::ScriptedRun& run) {
  run.choose({StartChoice::kBinocularMagnifier, StartChoice::kEdgeTracking,
              StartChoice::kSearchLimit, StartChoice::kStart});
  run.windows.click("magnify object", test::columnFor(20, 100), test::rowMiddle(0));
  const cv::Point c = solidPath(0);
  drawRectangle(run, c - cv::Point(30, 30), c + cv::Point(30, 30));
  run.windows.key(' ');
  run.windows.click("settings", test::columnFor(100, 2040), test::rowMiddle(0));
  run.windows.click("settings", test::columnFor(200, 2040), test::rowMiddle(1));
  runToTheEnd(run);
}

const char* const kOverlayImage = "overlay.png";

std::string solidClipAndOverlay(const test::TempDir& dir) {
  cv::Mat image(30, 20, CV_8UC3, cv::Scalar(200, 120, 40));
  cv::rectangle(image, {5, 5, 10, 20}, cv::Scalar(30, 220, 250), cv::FILLED);
  if (!cv::imwrite(dir.file(kOverlayImage), image)) return "";
  return solidClip(dir);
}

// The overlay image laid over the red object, found as in mosaicSetUp.
void overlaySetUp(test::ScriptedRun& run) {
  run.choose({StartChoice::kThresholdOverlay, StartChoice::kStart});
  const cv::Point c = solidPath(0);
  drawRectangle(run, c - cv::Point(30, 30), c + cv::Point(30, 30));
  redColourBox(run);
  runToTheEnd(run);
}

// The clicked area's mask joined into thresh.avi, as Motion-JPEG through
// the image library's writer.
void resultVideoSetUp(test::ScriptedRun& run) {
  run.choose({StartChoice::kThresholdTracking, StartChoice::kResultVideo, StartChoice::kStart});
  drawRectangle(run, {40, 70}, {260, 190});
  redColourBox(run);
  runToTheEnd(run);
  run.platform.queueChoice(0);
}

std::string shakeClip(const test::TempDir& dir) {
  const cv::Size size(320, 240);
  return test::writeShakeClip(dir.file("shaky.avi"),
                              test::shakeOverPan(kFrames, {0.2, -0.1}, 3, 29),
                              test::landscape(size + cv::Size(128, 128), 29), size)
      .path;
}

// A reference area of 100 x 80 pixels; the settings at their start values.
void referenceSetUp(test::ScriptedRun& run) {
  run.choose({StartChoice::kStabilize, StartChoice::kStart});
  drawRectangle(run, {20, 30}, {120, 110});
  run.windows.key(' ');
  runToTheEnd(run);
}

std::string cameraClip(const test::TempDir& dir) {
  test::CameraClipSpec spec;
  spec.frames = kFrames;
  spec.camera = test::shakyCamera(8, 3.0, 1.5, 0.02, {0.5, 0.0});
  return test::writeCameraClip(dir.file("shaky.avi"), spec).path;
}

void zoomRotationSetUp(test::ScriptedRun& run) {
  run.choose({StartChoice::kStabilize, StartChoice::kDetectZoomRotation, StartChoice::kNoBorder,
              StartChoice::kStart});
  run.windows.key(' ');
  run.windows.idle(10 * kFrames);
}

std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// The files of a run in its folder: all but its inputs, the plan and the
// folder's manifest.
std::set<std::string> resultFiles(const std::string& dir, const std::set<std::string>& inputs) {
  std::set<std::string> names;
  for (const std::string& name : filesIn(dir))
    if (!inputs.count(name) && name != kPlanFileName && name != kManifestFile) names.insert(name);
  return names;
}

// Files of the user's beside the clip whose names the working-file patterns
// of old took ("i*.bmp", "im*.jpg", "tmp*.bmp") but which no run writes: both
// faces leave them byte for byte.
const std::map<std::string, std::string> kUsersFiles{
    {"icon.bmp", "an icon"},         {"invoice_scan.bmp", "an invoice"},
    {"image_of_mum.jpg", "a photo"}, {"img_0001.jpg", "holiday 1"},
    {"img_0002.jpg", "holiday 2"},   {"tmp_scan.bmp", "a scan"},
    {"chunk_of_film.avi", "a film"}, {"colorize_me.bmp", "a drawing"}};

void expectSameVideo(const std::string& engine, const std::string& face) {
  const std::vector<cv::Mat> a = test::readVideo(engine), b = test::readVideo(face);
  ASSERT_EQ(a.size(), b.size()) << engine;
  ASSERT_FALSE(a.empty()) << engine;
  for (size_t k = 0; k < a.size(); ++k) {
    ASSERT_EQ(a[k].size(), b[k].size()) << engine << " frame " << k;
    EXPECT_EQ(cv::norm(a[k], b[k], cv::NORM_INF), 0.0) << engine << " frame " << k;
  }
}

// The engine's run of the saved plan, prepared as the command line prepares
// it: the folder claimed, the set-up pictures cut from the clip, removed
// after the run.
RunReport carryOutSavedPlan(const RunPlan& plan, const std::string& planPath) {
  const OutputFolder folder = prepareOutputFolder(plan, {planPath, false});
  EXPECT_EQ(folder.outcome, kCliDone) << folder.error;
  std::string error;
  EXPECT_EQ(writeSetUpPictures(plan, error), kCliDone) << error;
  NullObserver nobody;
  const RunReport report = carryOutPlan(plan, nobody);
  removeSetUpPictures(plan);
  sealRunFiles(plan.input.workDir);
  return report;
}

TEST(PlanAloneRun, TheEngineFromTheSavedPlanWritesTheFilesOfTheInteractiveRun) {
  const ModeCase cases[] = {
      {"template tracking",
       templateClip,
       templateSetUp,
       {"x.txt", "y.txt", "video.avs", "result_zv.avi"}},
      {"template tracking with the zoom search",
       templateClip,
       zoomSearchSetUp,
       {"x.txt", "y.txt", "video.avs", "result_zv.avi"}},
      {"the grey matcher",
       templateClip,
       matcherSetUp,
       {"x.txt", "y.txt", "video.avs", "result_zv.avi"}},
      {"the grey matcher with emphasize",
       templateClip,
       emphasizeSetUp,
       {"x.txt", "y.txt", "emphasize.avi"}},
      {"threshold tracking with the mosaic",
       solidClip,
       mosaicSetUp,
       {"x.txt", "y.txt", "mosaik.avi"}},
      {"edge tracking with the binocular magnifier",
       whiteClip,
       magnifierSetUp,
       {"x.txt", "y.txt", "magnify.avi"}},
      {"threshold tracking with the overlay",
       solidClipAndOverlay,
       overlaySetUp,
       {"x.txt", "y.txt", "rex.txt", "rey.txt", "video.avs", "result_zv.avi"}},
      {"threshold tracking with the result video",
       solidClip,
       resultVideoSetUp,
       {"x.txt", "y.txt", "thresh.avi"}},
      {"reference-area stabilization",
       shakeClip,
       referenceSetUp,
       {"x.txt", "y.txt", "video.avs", "result_zv.avi"}},
      {"zoom and rotation stabilization",
       cameraClip,
       zoomRotationSetUp,
       {"result_zv.avi", "result_zv.txt"}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir videoDir, faceDir;
    const std::string clip = c.writeClip(videoDir);
    ASSERT_FALSE(clip.empty());
    for (const auto& [name, text] : kUsersFiles) videoDir.touch(name, text);
    const std::set<std::string> inputs = filesIn(videoDir.path());
    {
      test::ScriptedRun run;
      run.platform.queueFileAnswer(clip);
      if (inputs.count(kOverlayImage)) run.platform.queueFileAnswer(videoDir.file(kOverlayImage));
      c.setUp(run);
      ASSERT_EQ(run.run(), 0);
    }
    const PlanFileRead saved = readPlanFile(videoDir.file(kPlanFileName));
    ASSERT_TRUE(saved.ok) << saved.error;
    const std::set<std::string> faceFiles = resultFiles(videoDir.path(), inputs);
    for (const std::string& name : c.results) EXPECT_EQ(faceFiles.count(name), 1u) << name;
    for (const std::string& name : faceFiles) fs::rename(videoDir.file(name), faceDir.file(name));

    const RunReport report = carryOutSavedPlan(saved.plan, videoDir.file(kPlanFileName));
    EXPECT_TRUE(report.inputReadable);
    EXPECT_EQ(report.end, RunEnd::kEndOfVideo);
    EXPECT_EQ(resultFiles(videoDir.path(), inputs), faceFiles);
    for (const std::string& name : faceFiles) {
      if (!videoDir.exists(name)) continue;
      if (fs::path(name).extension() == ".avi")
        expectSameVideo(videoDir.file(name), faceDir.file(name));
      else
        EXPECT_EQ(videoDir.read(name), faceDir.read(name)) << name;
    }
    for (const auto& [name, text] : kUsersFiles) EXPECT_EQ(videoDir.read(name), text) << name;
  }
}

}  // namespace
}  // namespace zv
