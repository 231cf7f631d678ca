// `zelkova plan` against the interactive program: for every mode the plan it
// prints, carried out by the command line on a generated clip with the
// object's rectangle from --rect, leaves the same files as the plan the
// interactive program saves when its set-up keeps every start value. So do
// the shortest plans that name only the mode and the effect: the keys they
// leave out take the same start values.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "media/run_manifest.h"
#include "plan/plan_file.h"
#include "support/scripted_run.h"
#include "support/solid_clip.h"
#include "support/synthetic_clip.h"
#include "support/video_compare.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using test::StartChoice;

// Frames of every generated clip. Most cases give the interactive run kFrames + 1 key waits.
constexpr int kFrames = 30;

// The command line's exit code and what it printed on standard output.
struct Printed {
  int code = -1;
  std::string text;
};

// Runs the command line in the same process. The args vector is taken by value, so the argv
// pointers stay valid for the whole call. "zelkova" is added as argv[0], and the list ends with a
// null pointer as argv does. Standard output is captured by swapping std::cout's buffer.
Printed runCli(std::vector<std::string> args) {
  args.insert(args.begin(), "zelkova");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream out;
  std::streambuf* previous = std::cout.rdbuf(out.rdbuf());
  Printed printed;
  printed.code = runCommandLine(static_cast<int>(args.size()), argv.data());
  std::cout.rdbuf(previous);
  printed.text = out.str();
  return printed;
}

// x moves 3 pixels per frame. y swings 30 pixels above and below 120 on a sine: at frame 10 it is
// 120 + 30 · sin(1.5), about 150.
cv::Point slide(int k) {
  return {90 + 3 * k, static_cast<int>(std::lround(120 + 30 * std::sin(k * 0.15)))};
}

// The same path and motion as whiteClip; only the colours differ.
std::string redClip(const test::TempDir& dir) {
  return test::writeSolidClip(dir.file("walk.avi"), kFrames, {320, 240}, test::SolidLook::RedOnGrey,
                              slide);
}

std::string whiteClip(const test::TempDir& dir) {
  return test::writeSolidClip(dir.file("walk.avi"), kFrames, {320, 240},
                              test::SolidLook::WhiteOnBlack, slide);
}

// The centre moves 2 pixels right per frame while y goes through one whole sine period over the 30
// frames.
std::string texturedClip(const test::TempDir& dir) {
  test::ClipSpec spec;
  spec.frames = kFrames;
  spec.centre = [](int k) {
    return cv::Point2d(100 + 2 * k, 120 + 30 * std::sin(6.283185307179586 * k / kFrames));
  };
  return test::writeSyntheticClip(dir.file("walk.avi"), spec).path;
}

// The landscape is 128 pixels larger each way than the 320 × 240 frame, so the shaken window has
// room to move.
std::string shakyClip(const test::TempDir& dir) {
  const cv::Size size(320, 240);
  return test::writeShakeClip(dir.file("shaky.avi"),
                              test::shakeOverPan(kFrames, {0.2, -0.1}, 3, 29),
                              test::landscape(size + cv::Size(128, 128), 29), size)
      .path;
}

constexpr char kOverlayImage[] = "overlay.png";

// Writes a 30-row by 20-column picture beside the clip before the clip itself. Whether this file
// exists later decides whether a case sets an overlay path. An empty result stops the case at its
// assertion.
std::string redClipAndOverlay(const test::TempDir& dir) {
  cv::Mat image(30, 20, CV_8UC3, cv::Scalar(200, 120, 40));
  cv::rectangle(image, {5, 5, 10, 20}, cv::Scalar(30, 220, 250), cv::FILLED);
  if (!cv::imwrite(dir.file(kOverlayImage), image)) return "";
  return redClip(dir);
}

// One mode: what `zelkova plan` is given, a short plan, the clip, and the script of the
// interactive set-up.
struct ModeCase {
  const char* name;
  std::vector<std::string> planArgs;  // of `zelkova plan`
  std::string shortPlan;              // the keys a person would write, the rest left out
  std::function<std::string(const test::TempDir&)> writeClip;
  std::initializer_list<StartChoice> choices;
  cv::Rect rect;  // drawn in the set-up and given as --rect; empty: none
  int keys;       // keys that end the set-up stages
  int idle;       // key waits of the run
};

// The queued file answers are used in order: first the clip, then the overlay picture when it
// exists. Two clicks at the rectangle's top-left and bottom-right corners draw the object. Then
// the space presses end the set-up and the idle waits let the run go on.
void interactiveRun(const ModeCase& c, const std::string& clip, const test::TempDir& dir) {
  test::ScriptedRun run;
  run.platform.queueFileAnswer(clip);
  if (dir.exists(kOverlayImage)) run.platform.queueFileAnswer(dir.file(kOverlayImage));
  run.choose(c.choices);
  if (!c.rect.empty()) {
    run.windows.click("video", c.rect.x, c.rect.y);
    run.windows.click("video", c.rect.br().x, c.rect.br().y);
  }
  for (int k = 0; k < c.keys; ++k) run.windows.key(' ');
  run.windows.idle(c.idle);
  ASSERT_EQ(run.run(), 0);
}

std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// Leaves out the files that were there before and the plan and manifest a run also writes. What
// remains are the results to compare.
std::set<std::string> resultFiles(const std::string& dir, const std::set<std::string>& inputs) {
  std::set<std::string> names;
  for (const std::string& name : filesIn(dir))
    if (!inputs.count(name) && name != kPlanFileName && name != kManifestFile) names.insert(name);
  return names;
}

// Videos are compared frame by frame after decoding and must be equal in every pixel (largest
// difference 0). Every other file must match byte for byte.
void expectSameFiles(const std::string& a, const std::string& b,
                     const std::set<std::string>& names) {
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    if (fs::path(name).extension() == ".avi") {
      const std::vector<cv::Mat> va = test::readVideo(a + name), vb = test::readVideo(b + name);
      ASSERT_EQ(va.size(), vb.size());
      for (size_t k = 0; k < va.size(); ++k)
        ASSERT_EQ(cv::norm(va[k], vb[k], cv::NORM_INF), 0.0) << "frame " << k;
    } else {
      std::ifstream fa(a + name, std::ios::binary), fb(b + name, std::ios::binary);
      std::stringstream sa, sb;
      sa << fa.rdbuf();
      sb << fb.rdbuf();
      EXPECT_EQ(sa.str(), sb.str());
    }
  }
}

// Formats a rectangle as "--rect x,y,width,height", for example 60,90,60,60. An empty rectangle
// gives no arguments, as in the multi-point and zoom cases.
std::vector<std::string> rectArgs(const cv::Rect& r) {
  if (r.empty()) return {};
  return {"--rect", std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                        std::to_string(r.width) + "," + std::to_string(r.height)};
}

// The plan carried out by `zelkova run` into its own folder; its files.
std::set<std::string> commandLineRun(const std::string& planPath, const std::string& clip,
                                     const cv::Rect& rect, const test::TempDir& out) {
  std::vector<std::string> args = {"run", planPath, clip, "--out", out.path(), "--quiet"};
  for (const std::string& a : rectArgs(rect)) args.push_back(a);
  EXPECT_EQ(runCli(args).code, 0);
  // The out folder was empty before the run, so no input names need removing.
  return resultFiles(out.path(), {});
}

TEST(PlanCommand, PrintedAndShortPlansWriteTheFilesOfTheInteractiveStartValues) {
  const cv::Rect object(60, 90, 60, 60);
  const ModeCase cases[] = {
      {"threshold tracking",
       {"--mode", "threshold"},
       "mode = \"threshold-tracking\"\n",
       redClip,
       {StartChoice::kThresholdTracking, StartChoice::kStart},
       object,
       2,
       kFrames + 1},
      {"edge tracking with the binocular magnifier",
       {"--mode", "edge", "--effect", "binocular"},
       "mode = \"edge-tracking\"\n[effects]\nmagnifyMode = 2\n",
       whiteClip,
       {StartChoice::kBinocularMagnifier, StartChoice::kEdgeTracking, StartChoice::kStart},
       object,
       2,
       kFrames + 1},
      {"template tracking with the mosaic",
       {"--mode", "template", "--effect", "mosaic"},
       "mode = \"template-tracking\"\n[effects]\nmosaic = true\n",
       texturedClip,
       {StartChoice::kMosaic, StartChoice::kTemplateTracking, StartChoice::kStart},
       {80, 100, 40, 40},
       1,
       kFrames + 1},
      {"the grey matcher",
       {"--mode", "matcher"},
       "mode = \"template-tracking\"\n[tracker]\nkind = \"matcher\"\n",
       texturedClip,
       {StartChoice::kGreyMatcher, StartChoice::kStart},
       {80, 100, 40, 40},
       1,
       kFrames + 1},
      {"the grey matcher with emphasize",
       {"--mode", "matcher", "--effect", "emphasize"},
       "mode = \"template-tracking\"\n[tracker]\nkind = \"matcher\"\n[effects]\nemphasize = "
       "true\n",
       texturedClip,
       {StartChoice::kTemplateTracking, StartChoice::kEmphasize, StartChoice::kStart},
       {80, 100, 40, 40},
       1,
       kFrames + 1},
      {"the grey matcher with colorize",
       {"--mode", "matcher", "--effect", "colorize"},
       "mode = \"template-tracking\"\n[tracker]\nkind = \"matcher\"\n[effects]\ncolorize = "
       "true\n",
       texturedClip,
       {StartChoice::kTemplateTracking, StartChoice::kColorize, StartChoice::kStart},
       {80, 100, 40, 40},
       1,
       kFrames + 1},
      {"template tracking with the magnifier",
       {"--mode", "template", "--effect", "magnifier"},
       "mode = \"template-tracking\"\n[effects]\nmagnifyMode = 1\n",
       texturedClip,
       {StartChoice::kRectangleMagnifier, StartChoice::kTemplateTracking, StartChoice::kStart},
       {80, 100, 40, 40},
       1,
       kFrames + 1},
      {"multi-point tracking",
       {"--mode", "multi-point"},
       "mode = \"multi-point-tracking\"\n",
       whiteClip,
       {StartChoice::kMultiPointTracking, StartChoice::kStart},
       {},
       2,
       kFrames + 1},
      {"threshold tracking with the overlay",
       {"--mode", "threshold", "--effect", "overlay"},
       "mode = \"threshold-tracking\"\n[overlay]\non = true\n",
       redClipAndOverlay,
       {StartChoice::kThresholdOverlay, StartChoice::kStart},
       object,
       2,
       kFrames + 1},
      {"reference-area stabilization",
       {"--mode", "reference"},
       "mode = \"stabilization-reference\"\n",
       shakyClip,
       {StartChoice::kStabilize, StartChoice::kStart},
       {110, 80, 100, 80},
       2,
       kFrames + 1},
      {"zoom and rotation stabilization",
       {"--mode", "zoom-rotation"},
       "mode = \"stabilization-zoom-rotation\"\n",
       shakyClip,
       {StartChoice::kStabilize, StartChoice::kDetectZoomRotation, StartChoice::kStart},
       {},
       1,
       10 * kFrames},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir videoDir, printedOut, shortOut;
    const std::string clip = c.writeClip(videoDir);
    ASSERT_FALSE(clip.empty());
    // Listed before the interactive run, so that only the files the run adds count as its results.
    const std::set<std::string> inputs = filesIn(videoDir.path());
    interactiveRun(c, clip, videoDir);
    const std::set<std::string> faceFiles = resultFiles(videoDir.path(), inputs);
    ASSERT_FALSE(faceFiles.empty());

    std::vector<std::string> planArgs = {"plan"};
    planArgs.insert(planArgs.end(), c.planArgs.begin(), c.planArgs.end());
    const Printed printed = runCli(planArgs);
    ASSERT_EQ(printed.code, 0);
    const std::string printedPlan = videoDir.file("printed.toml");
    std::string printedText = printed.text;
    // The printed plan has an empty image path. In the overlay case it is replaced with the
    // picture's full path, which the interactive run got from its file dialog.
    const std::string noImage = "imagePath = \"\"";
    if (videoDir.exists(kOverlayImage) && printedText.find(noImage) != std::string::npos)
      printedText.replace(printedText.find(noImage), noImage.size(),
                          "imagePath = \"" + videoDir.file(kOverlayImage) + "\"");
    std::ofstream(printedPlan) << printedText;
    std::string shortText = c.shortPlan;
    // Only the overlay case's short plan ends inside [overlay], so the added key falls into that
    // table.
    if (videoDir.exists(kOverlayImage))
      shortText += "imagePath = \"" + videoDir.file(kOverlayImage) + "\"\n";
    const std::string shortPlan = videoDir.file("short.toml");
    std::ofstream(shortPlan) << shortText;

    // Both the printed plan and the short plan, run by the command line, must leave the same set
    // of file names as the interactive run, with the same content.
    EXPECT_EQ(commandLineRun(printedPlan, clip, c.rect, printedOut), faceFiles);
    expectSameFiles(printedOut.path(), videoDir.path(), faceFiles);
    EXPECT_EQ(commandLineRun(shortPlan, clip, c.rect, shortOut), faceFiles);
    expectSameFiles(shortOut.path(), videoDir.path(), faceFiles);
  }
}

}  // namespace
}  // namespace zv
