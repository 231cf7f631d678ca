// Cover plans on the command line: `zelkova plan --mode cover` prints a plan
// that reads back, a plan file with a list of rectangles is a run of several
// objects, and the plans of one object read and run as before (their files
// name no cover table, their track.csv says object 0 on every line).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <sstream>

#include "cli/exit_codes.h"
#include "media/track_file.h"
#include "plan/plan_file.h"
#include "run_command_line.h"
#include "support/solid_clip.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Frames in every solid clip here. The one-object run expects one track row per frame (16). The
// two-rectangle run expects 2 * 16 = 32 rows and 32 object frames covered.
constexpr int kFrames = 16;
// A mosaic cell of 16 pixels over a face leaves it this far from the clip on
// the mean at least; the compression alone a grey level or two.
constexpr double kCoveredDifference = 8.0;
// Size of the solid clips. A rectangle at x = 900 lies wholly to the right of this 240-pixel
// width, so it has no pixel on the frame.
const cv::Size kFrame(240, 180);

// Position of the red square on frame k: 4 pixels further right each frame at a fixed height of
// 90. Over 16 frames x goes from 60 to 120.
cv::Point slide(int k) {
  return {60 + 4 * k, 90};
}

// What the command line printed on standard output, and its exit code.
struct Printed {
  int code = -1;
  std::string text;
};

// Swaps std::cout's buffer for a string stream while the command line runs, so its standard output
// is kept as text. The old buffer goes back before the text is read, so later output reaches the
// terminal again.
Printed printed(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::streambuf* previous = std::cout.rdbuf(out.rdbuf());
  Printed p;
  p.code = test::runZelkova(args);
  std::cout.rdbuf(previous);
  p.text = out.str();
  return p;
}

// A file that cannot be read is recorded as a non-fatal failure with the reader's message. It then
// gives an empty list, so callers fail on their size checks instead of dereferencing an empty
// result.
std::vector<TrackRow> trackRows(const std::string& path) {
  std::string error;
  const auto rows = readTrackFile(path, error);
  EXPECT_TRUE(rows) << error;
  return rows ? *rows : std::vector<TrackRow>{};
}

// The members are initialised in the order they are declared. dir comes first, so it exists before
// clip and out call dir.file. The tests treat an empty clip path as a failed write.
struct CoverFixture {
  test::TempDir dir;
  std::string clip = test::writeSolidClip(dir.file("walk.avi"), kFrames, kFrame,
                                          test::SolidLook::RedOnGrey, slide);
  // Only the name of the run folder is made here. Several tests check that a refused run never
  // creates it.
  std::string out = dir.file("out");

  // The temporary stream is flushed and closed at the end of its statement, so the plan is
  // complete on disk before its path is returned.
  std::string writePlan(const std::string& name, const std::string& text) const {
    std::ofstream(dir.file(name)) << text;
    return dir.file(name);
  }
};

// The README's five lines: one object, pixelated.
constexpr const char* kFiveLines =
    "mode = \"template-tracking\"\n"
    "[object]\n"
    "clicked = { left = 40, top = 70, right = 81, bottom = 111 }\n"
    "[effects]\n"
    "mosaic = true\n";

TEST(CoverCommand, APlanOfOneObjectReadsAndRunsAsBefore) {
  CoverFixture f;
  ASSERT_FALSE(f.clip.empty());
  const std::string plan = f.writePlan("five.toml", kFiveLines);
  // --quiet keeps the run's progress off standard output. Only the exit code is checked.
  ASSERT_EQ(test::runZelkova({"run", plan, f.clip, "--out", f.out, "--quiet"}), kCliDone);
  // The files a one-object pixelate run leaves, with the mosaic video under the name mosaik.avi.
  for (const char* name : {"x.txt", "y.txt", "mosaik.avi", "track.csv", "run.toml"})
    EXPECT_TRUE(fs::exists(f.out + "/" + name)) << name;
  const std::vector<TrackRow> rows = trackRows(f.out + "/track.csv");
  // One row per frame of the 16-frame clip. In a run of one object, every row names object 0.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kFrames));
  for (const TrackRow& r : rows) {
    EXPECT_EQ(r.objectNumber, 0);
    EXPECT_EQ(r.state, TrackState::kFound) << "frame " << r.frame;
  }
  // The plan beside the results has no table of the cover run.
  std::ifstream copy(f.out + "/run.toml");
  // Reads the whole copy of the plan. The braces give the default end iterator.
  const std::string text((std::istreambuf_iterator<char>(copy)), {});
  EXPECT_NE(text.find("[object]"), std::string::npos);
  EXPECT_EQ(text.find("[cover]"), std::string::npos);
  // The copy beside the results must read back as a plan of the same mode, not only contain the
  // right tables.
  const PlanFileRead again = readPlanText(text, "run.toml");
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.plan.mode, kTemplateTracking);
}

// A [cover] table added to a one-object plan makes the plan contradict itself. The run must refuse
// it with kCliBadArguments before the out folder is created.
TEST(CoverCommand, APlanOfOneObjectWithACoverTableIsRefused) {
  CoverFixture f;
  const std::string plan =
      f.writePlan("mixed.toml", std::string(kFiveLines) +
                                    "[cover]\nobjects = [{ x = 1, y = 1, width = 9, "
                                    "height = 9 }]\n");
  EXPECT_EQ(test::runZelkova({"run", plan, f.clip, "--out", f.out, "--quiet"}), kCliBadArguments);
  EXPECT_FALSE(fs::exists(f.out));
}

TEST(CoverCommand, ThePrintedCoverPlanReadsBackWithItsObjects) {
  // With no objects filled in, the printed cover plan is a template. It must still parse as a
  // cover plan with the default mosaic cell of 16.
  const Printed p = printed({"plan", "--mode", "cover"});
  ASSERT_EQ(p.code, kCliDone);
  EXPECT_NE(p.text.find("mode = \"cover\""), std::string::npos) << p.text;
  EXPECT_NE(p.text.find("[cover]"), std::string::npos);
  EXPECT_NE(p.text.find("objects = []"), std::string::npos);
  PlanFileRead read = readPlanText(p.text, "cover.toml");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.plan.mode, kCoverObjects);
  // The same 16-pixel cell that kCoveredDifference is chosen for.
  EXPECT_EQ(read.plan.effects.mosaicCell, 16);
  // Objects, the blur and the detector's scan, written and read back.
  read.plan.cover.drawnObjects = {{1, 2, 30, 40}, {-5, 6, 7, 8}};
  read.plan.cover.effect = CoverEffect::kBlur;
  read.plan.cover.scanWidth = 480;
  read.plan.cover.scaleStep = 1.15;
  // planFileText writes the changed plan and readPlanText parses it again. Every field set above
  // must survive this round trip.
  const PlanFileRead back = readPlanText(planFileText(read.plan), "cover.toml");
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.plan.cover.drawnObjects, read.plan.cover.drawnObjects);
  EXPECT_EQ(back.plan.cover.effect, CoverEffect::kBlur);
  EXPECT_EQ(back.plan.cover.scanWidth, 480);
  // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place. A scale step that is
  // printed and parsed again may differ by that much.
  EXPECT_DOUBLE_EQ(back.plan.cover.scaleStep, 1.15);
}

TEST(CoverCommand, BadObjectsAreRefusedNamingTheKey) {
  struct Case {
    const char* objects;
    const char* fault;
  };
  // Each fault must be named by its full key path with the list index. For example, the zero width
  // of the second rectangle is reported as cover.objects[1], not [0].
  const Case cases[] = {
      {"[{ x = 1, y = 1, width = 9, height = 9 }, { x = 1, y = 1, width = 0, height = 9 }]",
       "cover.objects[1].width = 0 is out of range"},
      {"[{ x = 1, y = 1, width = 9 }]", "cover.objects[0].height is missing"},
      {"[{ x = 1, y = 1, width = 9, height = 9, depth = 2 }]",
       "unknown key cover.objects[0].depth"},
      {"[3]", "cover.objects[0] must be a table"},
      {"{ x = 1, y = 1, width = 9, height = 9 }", "cover.objects must be a list"},
  };
  // Each fragment is placed as the only key of a minimal cover plan, so the object list is the
  // only thing that can be wrong.
  for (const Case& c : cases) {
    const PlanFileRead read =
        readPlanText(std::string("mode = \"cover\"\n[cover]\nobjects = ") + c.objects + "\n", "p");
    EXPECT_FALSE(read.ok) << c.objects;
    EXPECT_NE(read.error.find(c.fault), std::string::npos) << c.objects << ": " << read.error;
  }
}

TEST(CoverCommand, APlanWithAListOfRectanglesRunsSeveralObjects) {
  CoverFixture f;
  ASSERT_FALSE(f.clip.empty());
  const std::string plan = f.writePlan(
      "two.toml",
      "mode = \"cover\"\n[cover]\nobjects = [{ x = 40, y = 70, width = 41, height = 41 }, "
      "{ x = 150, y = 10, width = 40, height = 40 }]\n");
  ASSERT_EQ(test::runZelkova({"run", plan, f.clip, "--out", f.out, "--quiet", "--report",
                              f.dir.file("report.json")}),
            kCliDone);
  EXPECT_TRUE(fs::exists(f.out + "/mosaik.avi"));
  // A cover run writes no x.txt, unlike the one-object run above.
  EXPECT_FALSE(fs::exists(f.out + "/x.txt"));
  const std::vector<TrackRow> rows = trackRows(f.out + "/track.csv");
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(2 * kFrames));
  std::ifstream report(f.dir.file("report.json"));
  const std::string json((std::istreambuf_iterator<char>(report)), {});
  // The report is searched as text, so the key, the colon and the single space must match the
  // written JSON exactly.
  EXPECT_NE(json.find("\"objects\": 2"), std::string::npos) << json;
  EXPECT_NE(json.find("\"objectFramesCovered\": " + std::to_string(2 * kFrames)), std::string::npos)
      << json;
}

TEST(CoverCommand, ACoverPlanWithNothingToCoverOrObjectsOffTheFrameIsRefused) {
  CoverFixture f;
  // A cover plan without a [cover] table has nothing to cover and is refused.
  const std::string empty = f.writePlan("empty.toml", "mode = \"cover\"\n");
  EXPECT_EQ(test::runZelkova({"run", empty, f.clip, "--out", f.out, "--quiet"}), kCliBadArguments);
  const std::string off = f.writePlan(
      "off.toml",
      "mode = \"cover\"\n[cover]\nobjects = [{ x = 900, y = 10, width = 9, height = 9 }]\n");
  EXPECT_EQ(test::runZelkova({"run", off, f.clip, "--out", f.out, "--quiet"}), kCliBadArguments);
  // Neither refusal may leave a mosaic video behind.
  EXPECT_FALSE(fs::exists(f.out + "/mosaik.avi"));
}

TEST(CoverCommand, CoverArgumentsThatCannotRunAreRefusedBeforeAnythingIsWritten) {
  CoverFixture f;
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int code;
  };
  // Each case differs from a runnable cover command in one argument only. The first case has an
  // out folder but neither --rect nor --faces.
  const Case cases[] = {
      {"nothing to cover", {"cover", f.clip, "--out", f.out}, kCliBadArguments},
      {"no cascades",
       {"cover", f.clip, "--faces", "--cascades", f.dir.file("none"), "--out", f.out},
       kCliBadArguments},
      {"bad rectangle", {"cover", f.clip, "--rect", "10,10,0,5", "--out", f.out}, kCliBadArguments},
      {"bad effect",
       {"cover", f.clip, "--faces", "--effect", "paint", "--out", f.out},
       kCliBadArguments},
      {"missing clip",
       {"cover", f.dir.file("gone.avi"), "--rect", "10,10,20,20", "--out", f.out, "--quiet"},
       kCliInputUnreadable},
      {"scan too narrow",
       {"cover", f.clip, "--faces", "--scan-width", "40", "--out", f.out},
       kCliBadArguments},
      {"scale step too coarse",
       {"cover", f.clip, "--faces", "--scale-step", "3", "--out", f.out},
       kCliBadArguments},
  };
  // Checked after every case: whatever the refusal, no mosaic video was written.
  for (const Case& c : cases) {
    EXPECT_EQ(test::runZelkova(c.args), c.code) << c.what;
    EXPECT_FALSE(fs::exists(f.out + "/mosaik.avi")) << c.what;
  }
}

// The face of messi5.jpg, pasted moving over a landscape: the real program
// with no display covers it on every frame.
const cv::Rect kPatch(196, 66, 88, 88);
// Rectangle of the face inside the pasted patch, measured from the patch's top-left corner. It
// moves with the patch.
const cv::Rect kFaceInPatch(16, 20, 52, 50);
constexpr int kFaceFrames = 30;

// The patch moves 4 pixels right and 2 down per frame. At frame 29 its corner is (156, 108), so
// the 88 × 88 patch ends at (244, 196), inside the 320 × 240 frame.
cv::Point faceCorner(int k) {
  return {40 + 4 * k, 50 + 2 * k};
}

// Adding a point shifts the rectangle. On frame 0 the face is at (56, 70) with size 52 × 50.
cv::Rect trueFace(int k) {
  return kFaceInPatch + faceCorner(k);
}

// Returns an empty path if the OpenCV sample picture cannot be read or the writer cannot be
// opened. The test then stops on its assertion.
std::string writeFaceClip(const std::string& path) {
  const cv::Mat messi =
      cv::imread(std::string(ZV_OPENCV_SAMPLES) + "/messi5.jpg", cv::IMREAD_COLOR);
  if (messi.empty()) return "";
  const cv::Size size(320, 240);
  const cv::Mat ground = test::landscape(size, 3);
  cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, size);
  if (!writer.isOpened()) return "";
  for (int k = 0; k < kFaceFrames; ++k) {
    // A fresh copy of the landscape for each frame. Otherwise the patches of earlier frames would
    // stay behind as a trail.
    cv::Mat frame = ground.clone();
    messi(kPatch).copyTo(frame(cv::Rect(faceCorner(k), kPatch.size())));
    writer.write(frame);
  }
  return path;
}

// std::system returns a wait status, not the exit code. A program ended by a signal gives -1,
// which never equals kCliDone.
int runProgram(const std::string& commandLine) {
  const int status = std::system(commandLine.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CoverCommand, TheProgramCoversAMovingFaceOnEveryFrameWithNoDisplay) {
  test::TempDir dir;
  const std::string clip = writeFaceClip(dir.file("face.avi"));
  ASSERT_FALSE(clip.empty());
  const std::string out = dir.file("out");
  // The built program runs as its own process with both display variables removed by env -u, so
  // the run cannot open a window. The paths are single-quoted for the shell.
  ASSERT_EQ(runProgram("env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(ZV_ZELKOVA) +
                       "' cover '" + clip + "' --faces --out '" + out + "' --quiet --report '" +
                       dir.file("report.json") + "'"),
            kCliDone);
  const std::vector<TrackRow> rows = trackRows(out + "/track.csv");
  ASSERT_FALSE(rows.empty());
  // Every frame has a line of an object found on the face.
  std::vector<bool> found(kFaceFrames);
  // A row counts when its rectangle overlaps more than half the true face. With the face at 52 ×
  // 50 = 2600 pixels, the overlap must exceed 1300.
  for (const TrackRow& r : rows)
    if (r.state == TrackState::kFound &&
        (r.object & trueFace(r.frame)).area() * 2 > trueFace(r.frame).area())
      found[r.frame] = true;
  for (int k = 0; k < kFaceFrames; ++k) EXPECT_TRUE(found[k]) << "frame " << k;
  const std::vector<cv::Mat> video = test::readVideo(out + "/mosaik.avi");
  const std::vector<cv::Mat> frames = test::readVideo(clip);
  // The output must have as many frames as the clip decodes to, and that must be all 30 written
  // frames. Otherwise the comparison below would pair the wrong frames.
  ASSERT_EQ(video.size(), frames.size());
  ASSERT_EQ(video.size(), static_cast<std::size_t>(kFaceFrames));
  for (int k = 0; k < kFaceFrames; ++k) {
    const cv::Rect face = trueFace(k);
    // Over the true face, the covered frame must differ from the clip by more than 8 grey levels
    // on average.
    EXPECT_GT(test::meanDifference(video[k](face), frames[k](face)), kCoveredDifference)
        << "frame " << k;
  }
  // Away from the face the picture is left as it is.
  const cv::Rect corner(0, 200, 80, 40);
  EXPECT_LT(test::meanDifference(video[0](corner), frames[0](corner)), 2.0);
  std::ifstream report(dir.file("report.json"));
  const std::string json((std::istreambuf_iterator<char>(report)), {});
  EXPECT_NE(json.find("\"objectFramesCovered\""), std::string::npos) << json;
}

}  // namespace
}  // namespace zv
