// The command line through runCommandLine: arguments, exit codes, where the
// results go, and that a refused plan runs and writes nothing.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "cli/exit_codes.h"
#include "cli/stop_signal.h"
#include "media/position_records.h"
#include "plan/plan_file.h"
#include "run_command_line.h"
#include "support/solid_clip.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Every clip here has this many frames; the position files, reports and closing line are all
// checked against it.
constexpr int kFrames = 12;

// Centre of the red square in frame k: it moves 3 pixels right per frame along row 100, so frame
// 11 is at (93, 100). Both clips follow this path despite their different sizes.
cv::Point slide(int k) {
  return {60 + 3 * k, 100};
}

int run(const std::vector<std::string>& args) {
  return test::runZelkova(args);
}

// Two clips of a red square and a threshold plan made on the first.
struct CliFixture {
  test::TempDir dir;
  std::string clipA = dir.file("a.avi");
  std::string clipB = dir.file("b.avi");
  std::string plan = dir.file("plan.toml");

  // Clip b is larger than the 200 x 160 frame the plan was made on, so tests can see the plan
  // applied to another frame size. Clearing the stop flag keeps a flag left over from an earlier
  // test from stopping this run.
  CliFixture() {
    test::writeSolidClip(clipA, kFrames, {200, 160}, test::SolidLook::RedOnGrey, slide);
    test::writeSolidClip(clipB, kFrames, {240, 180}, test::SolidLook::RedOnGrey, slide);
    RunPlan p;
    p.mode = kThresholdTracking;
    p.tracker.kind = TrackerKind::kThreshold;
    p.tracker.colorBox = {150, 0, 0, 256, 100, 100};
    p.input.videoPath = clipA;
    p.input.workDir = dir.path();
    p.input.frameWidth = 200;
    p.input.frameHeight = 160;
    p.object.targetPoint = {100, 80};
    writePlanFile(p, plan);
    clearStopFlag();
  }
  // Entry names of a folder under the temporary directory, sorted so two listings compare equal
  // whatever the directory order. An absent folder gives an empty list.
  std::vector<std::string> filesIn(const std::string& sub) const {
    std::vector<std::string> names;
    if (!fs::exists(dir.file(sub))) return names;
    for (const auto& e : fs::directory_iterator(dir.file(sub)))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Each case must end with kCliBadArguments and leave the temporary folder's listing unchanged, so
// even an out folder named on the command line is not created. The broken plan names an unknown
// mode.
TEST(CommandLine, BadArgumentsAndPlansRunNothingAndWriteNothing) {
  CliFixture f;
  const std::string broken = f.dir.file("broken.toml");
  std::ofstream(broken) << "format = 1\nmode = \"dancing\"\n";
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"no command", {}},
      {"unknown command", {"track", f.clipA}},
      {"run without clips", {"run", f.plan}},
      {"missing plan file", {"run", f.dir.file("none.toml"), f.clipA, "--out", f.dir.file("out")}},
      {"refused plan", {"run", broken, f.clipA, "--out", f.dir.file("out")}},
      {"rectangle of three numbers",
       {"run", f.plan, f.clipA, "--rect", "1,2,3", "--out", f.dir.file("out")}},
      {"empty rectangle",
       {"run", f.plan, f.clipA, "--rect", "1,2,0,5", "--out", f.dir.file("out")}},
      {"two clips, one folder", {"run", f.plan, f.clipA, f.clipB}},
      {"unknown border", {"stabilize", f.clipA, "--border", "pink", "--out", f.dir.file("out")}},
      {"shift out of range",
       {"stabilize", f.clipA, "--largest-shift", "101", "--out", f.dir.file("out")}},
  };
  const auto before = f.filesIn("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.args), kCliBadArguments);
    EXPECT_EQ(f.filesIn(""), before);
  }
}

TEST(CommandLine, HelpAndVersionEndWell) {
  EXPECT_EQ(run({"--help"}), kCliDone);
  EXPECT_EQ(run({"run", "--help"}), kCliDone);
  EXPECT_EQ(run({"stabilize", "--help"}), kCliDone);
  EXPECT_EQ(run({"--version"}), kCliDone);
}

// The unreadable clip comes first, yet clip a still gets its results. The exit code reports the
// input fault, and no folder is made for the junk clip.
TEST(CommandLine, AnUnreadableClipIsSaidAndTheOthersStillRun) {
  CliFixture f;
  f.dir.touch("junk.avi", "no video");
  EXPECT_EQ(run({"run", f.plan, f.dir.file("junk.avi"), f.clipA, "--out", f.dir.file("out"), "-q"}),
            kCliInputUnreadable);
  EXPECT_FALSE(fs::exists(f.dir.file("out/junk")));
  EXPECT_TRUE(fs::exists(f.dir.file("out/a/x.txt")));
}

// A file standing where the out folder should be, and a report path inside a missing folder, both
// end with kCliOutputUnwritable.
TEST(CommandLine, AnUnwritableOutputFolderEndsWithItsCode) {
  CliFixture f;
  f.dir.touch("taken", "a file where the folder should go");
  EXPECT_EQ(run({"run", f.plan, f.clipA, "--out", f.dir.file("taken"), "-q"}),
            kCliOutputUnwritable);
  EXPECT_EQ(run({"run", f.plan, f.clipA, "--out", f.dir.file("out"), "--report",
                 f.dir.file("nofolder/r.json"), "-q"}),
            kCliOutputUnwritable);
}

// What the command line printed on standard error.
struct Said {
  int code;
  std::string text;
};
// Redirects standard error's buffer into a string stream during the run and restores the previous
// buffer before returning, so later output reaches the console again.
Said runSaying(std::vector<std::string> args) {
  std::ostringstream err;
  std::streambuf* previous = std::cerr.rdbuf(err.rdbuf());
  const int code = run(std::move(args));
  std::cerr.rdbuf(previous);
  return {code, err.str()};
}

// The console holds the program's own lines: one line for a clip that
// cannot be read, saying why, and nothing of the video libraries.
TEST(CommandLine, EachInputFaultIsSaidInOneLineOfItsOwn) {
  // With all permissions removed, only a process that ignores them, such as root, can still open
  // the file. The locked case then cannot be produced and is skipped.
  CliFixture f;
  f.dir.touch("junk.avi", "no video");
  fs::create_directory(f.dir.file("folder.avi"));
  f.dir.touch("locked.avi", "x");
  fs::permissions(f.dir.file("locked.avi"), fs::perms::none);
  const bool rootReadsAll = std::ifstream(f.dir.file("locked.avi")).good();
  const std::pair<std::string, std::string> cases[] = {
      {"missing.avi", "missing.avi: no such file"},
      {"folder.avi", "folder.avi: is a folder, not a clip"},
      {"junk.avi", "junk.avi: is no video this program can read"},
      {"locked.avi", "locked.avi: cannot be opened (Permission denied)"},
  };
  for (const auto& [name, message] : cases) {
    SCOPED_TRACE(name);
    if (name == "locked.avi" && rootReadsAll) continue;  // root opens any file
    const Said said = runSaying({"run", f.plan, f.dir.file(name), "--out", f.dir.file("out")});
    EXPECT_EQ(said.code, kCliInputUnreadable);
    // The whole output must be the program prefix, the clip's full path and the reason, so any
    // extra line from the video libraries fails the comparison.
    EXPECT_EQ(said.text, "zelkova: " + f.dir.file(message) + "\n");
  }
}

TEST(CommandLine, OneLineEndsEveryRunAndQuietLeavesItOut) {
  CliFixture f;
  const Said said = runSaying({"run", f.plan, f.clipA, "--out", f.dir.file("out")});
  EXPECT_EQ(said.code, kCliDone);
  // Searching for a newline from size() - 2 skips the final newline, so last holds the final line.
  // rfind at position 0 is a starts-with test: 12 frames read (kFrames), all found, none lost.
  const std::string last = said.text.substr(said.text.rfind('\n', said.text.size() - 2) + 1);
  EXPECT_EQ(last.rfind("a.avi: done: 12 frames read, 12 found, 0 lost; ", 0), 0u) << said.text;
  EXPECT_NE(last.find(" files written in "), std::string::npos) << last;
  EXPECT_EQ(runSaying({"run", f.plan, f.clipA, "--out", f.dir.file("q"), "-q"}).text, "");
}

TEST(CommandLine, TwoClipsOfOneNameUnderOneOutAreRefusedWithTheRightAdvice) {
  CliFixture f;
  fs::create_directory(f.dir.file("other"));
  fs::copy_file(f.clipA, f.dir.file("other/a.avi"));
  // Without --out, results go beside each clip, so the advice is to give an out folder. Under
  // --out, two clips named a.avi would share out/a, so the advice is to rename one.
  const Said beside = runSaying({"run", f.plan, f.clipA, f.clipB, f.clipA});
  EXPECT_NE(beside.text.find("give --out DIR"), std::string::npos) << beside.text;
  const Said under =
      runSaying({"run", f.plan, f.clipA, f.dir.file("other/a.avi"), "--out", f.dir.file("out")});
  EXPECT_EQ(under.code, kCliBadArguments);
  EXPECT_EQ(under.text.find("give --out DIR"), std::string::npos) << under.text;
  EXPECT_NE(under.text.find("rename one of them"), std::string::npos) << under.text;
}

// --start-frame takes the place of the plan's start frame in the plan as
// carried out; without it the plan's holds.
TEST(CommandLine, TheStartFrameComesFromTheOptionOrThePlan) {
  // run.toml in the out folder holds the plan as carried out. Its start frame is 4 when the option
  // is given and the plan file's own otherwise; a negative start frame is refused.
  CliFixture f;
  ASSERT_EQ(run({"run", f.plan, f.clipA, "--out", f.dir.file("given"), "--start-frame", "4", "-q"}),
            kCliDone);
  EXPECT_EQ(readPlanFile(f.dir.file("given/run.toml")).plan.object.startFrame, 4);
  ASSERT_EQ(run({"run", f.plan, f.clipA, "--out", f.dir.file("kept"), "-q"}), kCliDone);
  EXPECT_EQ(readPlanFile(f.dir.file("kept/run.toml")).plan.object.startFrame,
            readPlanFile(f.plan).plan.object.startFrame);
  EXPECT_EQ(run({"run", f.plan, f.clipA, "--start-frame", "-5"}), kCliBadArguments);
}

// The records of a clip's x and y files as points, from the target.
std::vector<cv::Point> trackOf(const std::string& dir, cv::Point target) {
  // Each record is the object's offset from the target, so the point seen is target minus offset.
  // A frame missing from either map reads as 0 and yields the target itself.
  std::map<int, int> x, y;
  EXPECT_TRUE(readPositionFile(dir + "x.txt", x)) << dir;
  EXPECT_TRUE(readPositionFile(dir + "y.txt", y)) << dir;
  std::vector<cv::Point> points;
  for (int k = 0; k < kFrames; ++k) points.push_back(target - cv::Point(x[k], y[k]));
  return points;
}

TEST(CommandLine, ThePlanRunsOnEachClipIntoItsOwnFolderWithItsReport) {
  // With --report, each clip's report goes to report.<clip>.json beside the named path. The target
  // (100, 80) is the middle of 200 x 160, and clip b (240 x 180) is checked from (120, 90). Every
  // point must lie within 1.5 pixels of slide(k).
  CliFixture f;
  ASSERT_EQ(run({"run", f.plan, f.clipA, f.clipB, "--out", f.dir.file("out"), "--report",
                 f.dir.file("report.json"), "--quiet"}),
            kCliDone);
  // The plan's target, in the middle of its frame, is in the middle of each clip.
  const std::pair<const char*, cv::Point> clips[] = {{"a", {100, 80}}, {"b", {120, 90}}};
  for (const auto& [name, target] : clips) {
    SCOPED_TRACE(name);
    const std::string out = f.dir.file(std::string("out/") + name + "/");
    const std::vector<cv::Point> track = trackOf(out, target);
    for (int k = 0; k < kFrames; ++k) EXPECT_LE(cv::norm(track[k] - slide(k)), 1.5) << k;
    const PlanFileRead carried = readPlanFile(out + "run.toml");
    ASSERT_TRUE(carried.ok) << carried.error;
    EXPECT_EQ(carried.plan.input.videoPath, name == std::string("a") ? f.clipA : f.clipB);
    const std::string report = f.dir.read(std::string("report.") + name + ".json");
    EXPECT_NE(report.find("\"framesRead\": " + std::to_string(kFrames)), std::string::npos)
        << report;
    EXPECT_NE(report.find("\"end\": \"done\""), std::string::npos) << report;
  }
}

TEST(CommandLine, WithoutOutTheResultsGoBesideTheClip) {
  // Without --out, the position files and run.toml land in the clip's own folder.
  CliFixture f;
  ASSERT_EQ(run({"run", f.plan, f.clipB, "-q"}), kCliDone);
  EXPECT_TRUE(f.dir.exists("x.txt"));
  EXPECT_TRUE(f.dir.exists("run.toml"));
}

// The plan an interactive run left beside its clip, carried out on another
// clip of the same folder, stays as it was: it is not replaced by the copy of
// the plan fitted to that clip.
TEST(CommandLine, ThePlanFileBesideTheClipIsNotOverwritten) {
  // The run writes x.txt into the same folder as run.toml, yet the plan file must stay byte for
  // byte as it was.
  CliFixture f;
  const std::string plan = f.dir.file("run.toml");
  fs::copy_file(f.plan, plan);
  auto text = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = text(plan);
  ASSERT_EQ(run({"run", plan, f.clipB, "-q"}), kCliDone);
  EXPECT_TRUE(f.dir.exists("x.txt"));
  EXPECT_EQ(text(plan), before);
}

TEST(CommandLine, ASignalEndsTheRunWithTheFilesClosedAndItsCode) {
  // The first clip stops before any frame, yet its position file is still readable and its report
  // ends "stopped". The second clip's folder is never made, and the flag is cleared so it reaches
  // no other test.
  CliFixture f;
  raiseStopFlag(SIGINT);  // as if it had arrived before the first frame
  EXPECT_EQ(run({"run", f.plan, f.clipA, f.clipB, "--out", f.dir.file("out"), "--report",
                 f.dir.file("r.json"), "-q"}),
            kCliStopped);
  clearStopFlag();
  // The first clip's files are whole, with no frame done; the second never started.
  std::map<int, int> x;
  EXPECT_TRUE(readPositionFile(f.dir.file("out/a/x.txt"), x));
  EXPECT_NE(f.dir.read("r.a.json").find("\"end\": \"stopped\""), std::string::npos);
  EXPECT_FALSE(fs::exists(f.dir.file("out/b")));
}

TEST(CommandLine, StabilizeWritesTheStabilizedVideoWithNoPlanFile) {
  // stabilize takes no plan but still writes run.toml with the options given: zoom-rotation mode,
  // 5 smoothing frames, and the mirrored background for --border mirror.
  CliFixture f;
  ASSERT_EQ(run({"stabilize", f.clipA, "--out", f.dir.file("st"), "--smoothing", "5", "--border",
                 "mirror", "--report", f.dir.file("st.json"), "-q"}),
            kCliDone);
  EXPECT_TRUE(f.dir.exists("st/result_zv.avi"));
  const PlanFileRead carried = readPlanFile(f.dir.file("st/run.toml"));
  ASSERT_TRUE(carried.ok) << carried.error;
  EXPECT_EQ(carried.plan.mode, kStabilizationZoomRotation);
  EXPECT_EQ(carried.plan.zoomRotationSettings.smoothingFrames, 5);
  EXPECT_EQ(carried.plan.output.background, kBackgroundMirrored);
  EXPECT_NE(f.dir.read("st.json").find("\"framesRead\": " + std::to_string(kFrames)),
            std::string::npos);
}

}  // namespace
}  // namespace zv
