// Nothing of the user's is lost or read by surprise through the command
// line: a plan from someone else reads and writes only what the user named,
// files of the user's beside the clip stay byte for byte, and every way a
// probe found to lose or leak data is refused with its exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <opencv2/imgcodecs.hpp>

#include "cli/command_line.h"
#include "cli/exit_codes.h"
#include "cli/stop_signal.h"
#include "media/run_folder.h"
#include "plan/plan_file.h"
#include "run_command_line.h"
#include "state/utf8_text.h"
#include "support/solid_clip.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Frames in each Folder's clip. This keeps every refused or accepted run short.
constexpr int kFrames = 8;

int run(const std::vector<std::string>& args) {
  return test::runZelkova(args);
}

// The square moves 3 pixels right per frame at a height of 100. Over 8 frames x goes from 60 to
// 81.
cv::Point slide(int k) {
  return {60 + 3 * k, 100};
}

// A folder with a clip of a red square, a threshold plan made on it, and a
// folder elsewhere with the user's private picture.
struct Folder {
  // Two separate temporary folders. The plan and clip live in dir; the private picture lives in
  // elsewhere, so "outside the plan's folder" is a real outside. Both are declared before the
  // paths that call them.
  test::TempDir dir, elsewhere;
  std::string clip = dir.file("clip.avi");
  std::string plan = dir.file("plan.toml");
  std::string secret = elsewhere.file("private.png");
  // The plan each test edits. It reaches disk only through writePlan.
  RunPlan p;

  // Writes a 200 × 160 clip and a 20 × 20 private picture, then fills a threshold-tracking plan
  // whose frame size matches the clip. clearStopFlag is called for each Folder, so every run
  // starts from the same stop state.
  Folder() {
    test::writeSolidClip(clip, kFrames, {200, 160}, test::SolidLook::RedOnGrey, slide);
    cv::imwrite(secret, cv::Mat(20, 20, CV_8UC3, cv::Scalar(1, 2, 3)));
    p.mode = kThresholdTracking;
    p.tracker.kind = TrackerKind::kThreshold;
    p.tracker.colorBox = {150, 0, 0, 256, 100, 100};
    p.input.videoPath = clip;
    p.input.workDir = dir.path();
    p.input.frameWidth = 200;
    p.input.frameHeight = 160;
    // The centre of the 200 × 160 frame.
    p.object.targetPoint = {100, 80};
    clearStopFlag();
  }
  // A failed ASSERT here returns only from this helper, not from the calling test.
  void writePlan() const { ASSERT_TRUE(writePlanFile(p, plan)); }
  // The overlay size is 20 × 20, the size of the private picture, so only the path decides whether
  // a plan is accepted.
  void withOverlay(const std::string& path) {
    p.overlay.on = true;
    p.overlay.imagePath = path;
    p.overlay.imageSize = {20, 20};
  }
  // A run that writes into the named folder only, with no progress output.
  std::vector<std::string> runIn(const std::string& out) const {
    return {"run", plan, clip, "--out", out, "--quiet"};
  }
};

// Every attack a plan file can carry: each is refused before anything is
// run, and nothing outside is read, written or followed.
TEST(PlanFromSomeoneElse, EveryAttackIsRefusedAndNothingIsWritten) {
  struct Attack {
    const char* what;
    std::function<void(Folder&)> make;
  };
  // Each entry changes a fresh Folder in one way before the plan is written.
  const Attack attacks[] = {
      {"an overlay outside the plan's folder", [](Folder& f) { f.withOverlay(f.secret); }},
      {"an overlay climbing out of it",
       [](Folder& f) {
         // A relative path that starts with .. and names the private picture through the folder
         // above elsewhere.
         f.withOverlay("../" + fs::path(f.elsewhere.path()).parent_path().filename().string() +
                       "/" + fs::path(f.secret).filename().string());
       }},
      {"a link in the plan's folder to an image outside",
       [](Folder& f) {
         // The link's own name sits beside the plan, but its target is the private picture.
         fs::create_symlink(f.secret, f.dir.file("logo.png"));
         f.withOverlay("logo.png");
       }},
      {"a device", [](Folder& f) { f.withOverlay("/dev/zero"); }},
      {"a pipe, which would block the reader",
       [](Folder& f) {
         // Opening a FIFO for reading waits until some writer opens it, so a reader that tried it
         // would hang.
         ASSERT_EQ(mkfifo(f.dir.file("pipe.png").c_str(), 0600), 0);
         f.withOverlay("pipe.png");
       }},
      {"a folder",
       [](Folder& f) {
         // A directory whose name ends in .png.
         fs::create_directory(f.dir.file("pictures.png"));
         f.withOverlay("pictures.png");
       }},
      {"a file that is not an image",
       [](Folder& f) {
         // A file with the right extension whose bytes are text, not an image.
         f.dir.touch("notes.png", "dear diary");
         f.withOverlay("notes.png");
       }},
      {"script commands in the background clip's name",
       [](Folder& f) { f.p.output.backgroundClipName = "blankclip\")\nImport(\"evil.avs"; }},
      {"a background clip name with a path",
       [](Folder& f) { f.p.output.backgroundClipName = "../../clip"; }},
      {"a canvas of gigabytes",
       [](Folder& f) {
         // Growing the canvas to reach the point (20000, 20000) would need about 20000 × 20000 × 3
         // bytes, some 1.2 GB.
         f.p.overlay.enlargedCanvas = true;
         f.p.object.targetPoint = {20000, 20000};
       }},
      {"a mosaic cell far larger than the clip",
       [](Folder& f) {
         f.p.effects.mosaic = true;
         // 1 << 30 is over a thousand million pixels, far wider than the 200-pixel frame.
         f.p.effects.mosaicCell = 1 << 30;
       }},
  };
  // Every entry must end in kCliBadArguments, with no out folder and no x.txt beside the plan.
  // Together these show nothing ran.
  for (const Attack& a : attacks) {
    SCOPED_TRACE(a.what);
    Folder f;
    a.make(f);
    f.writePlan();
    const std::string out = f.dir.file("out");
    EXPECT_EQ(run(f.runIn(out)), kCliBadArguments);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(f.dir.file("x.txt")));
  }
}

// A relative overlay path is taken beside the plan. An absolute path outside the plan's folder is
// taken only when the user also names it with --overlay.
TEST(PlanFromSomeoneElse, AnOverlayBesideThePlanOrNamedByTheUserIsTaken) {
  Folder f;
  cv::imwrite(f.dir.file("logo.png"), cv::Mat(20, 20, CV_8UC3, cv::Scalar(9, 9, 200)));
  f.withOverlay("logo.png");  // relative: beside the plan
  f.writePlan();
  EXPECT_EQ(run(f.runIn(f.dir.file("beside"))), kCliDone);
  f.withOverlay(f.secret);
  f.writePlan();
  std::vector<std::string> args = f.runIn(f.dir.file("named"));
  args.insert(args.end(), {"--overlay", f.secret});
  EXPECT_EQ(run(args), kCliDone);
}

// A plan nested tens of thousands of tables deep is refused with a message,
// not a crash of the parser.
TEST(PlanFromSomeoneElse, DeepNestingIsRefusedBeforeParsing) {
  // Brackets opened 34000 times, an array value nested as deep, and inline tables nested more than
  // 20000 deep. Each must fail with a message that names the file.
  for (const std::string& text : {std::string(34000, '['), "a = " + std::string(34000, '['),
                                  "x = { y = { z = { w = " + std::string(20000, '{')}) {
    const PlanFileRead read = readPlanText(text, "deep.toml");
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("deep.toml"), std::string::npos) << read.error;
  }
  std::string keys;
  // 20000 dotted key parts make a table nested 20000 deep without a single bracket. The message
  // must say the plan is nested too deeply.
  for (int k = 0; k < 20000; ++k) keys += "a.";
  EXPECT_NE(readPlanText(keys + "b = 1", "dots.toml").error.find("nested"), std::string::npos);
}

// The files of the user's beside the clip, named like every working file of
// old, and those the run writes.
const std::map<std::string, std::string> kUsersFiles{
    {"icon.bmp", "icon"},      {"invoice_scan.bmp", "invoice"}, {"image_of_mum.jpg", "mum"},
    {"img_0001.jpg", "one"},   {"tmp_scan.bmp", "scan"},        {"image5.bmp", "five"},
    {"lupe.bmp", "magnifier"}, {"mosaik.bmp", "mosaic"},        {"im3.jpg", "three"},
    {"imagex.bmp", "x"},       {"x.txt", "my notes"},           {"video.avs", "my script"}};

// Without --out the run would write beside the clip, where the user's files carry working-file
// names. It is refused with kCliOutputUnwritable. With --fresh-out the results go to zelkova-1
// instead.
TEST(UsersFilesBesideTheClip, AreKeptByteForByteWhetherTheRunIsRefusedOrMovesAside) {
  Folder f;
  for (const auto& [name, text] : kUsersFiles) f.dir.touch(name, text);
  f.writePlan();
  const std::vector<std::string> beside{"run", f.plan, f.clip, "--quiet"};
  EXPECT_EQ(run(beside), kCliOutputUnwritable);
  std::vector<std::string> fresh = beside;
  fresh.push_back("--fresh-out");
  EXPECT_EQ(run(fresh), kCliDone);
  EXPECT_TRUE(fs::exists(f.dir.file("zelkova-1/x.txt")));
  EXPECT_TRUE(fs::exists(f.dir.file("zelkova-1/track.csv")));
  // Every one of the user's files has the same content after both runs.
  for (const auto& [name, text] : kUsersFiles) EXPECT_EQ(f.dir.read(name), text) << name;
  // A second run into the same folder writes over its own results.
  EXPECT_EQ(run({"run", f.plan, f.clip, "--out", f.dir.file("zelkova-1"), "--quiet"}), kCliDone);
  // Naming zelkova-1 with --out writes into it again; no zelkova-2 is made.
  EXPECT_FALSE(fs::exists(f.dir.file("zelkova-2")));
}

// One row per way a probe of the command line lost or leaked data.
TEST(CommandLineProbes, EveryWayToLoseDataIsMended) {
  struct Probe {
    const char* what;
    std::function<void(Folder&)> check;
  };
  // Each probe gets a fresh Folder and makes its own checks.
  const Probe probes[] = {
      {"a clip named like a run file is never replaced by the run's output",
       [](Folder& f) {
         // The clip is copied under each name a run could write. With the mosaic and the result
         // video turned on, the run would produce those very names beside the clip, so it must
         // refuse and leave the clip's bytes unchanged.
         for (const char* name : {"result_zv.avi", "mosaik.avi", "thresh.avi"}) {
           const std::string clip = f.dir.file(name);
           fs::copy_file(f.clip, clip, fs::copy_options::overwrite_existing);
           const std::string before = f.dir.read(name);
           f.p.effects.mosaic = true;
           f.p.output.resultVideo = true;
           f.writePlan();
           EXPECT_EQ(run({"run", f.plan, clip, "--quiet"}), kCliOutputUnwritable) << name;
           EXPECT_EQ(f.dir.read(name), before) << name;
         }
       }},
      {"a clip named ...avi gets a subfolder inside --out",
       [](Folder& f) {
         // The stem of "...avi" is "..", so a subfolder named from the stem would be dd itself.
         // The run is given two clips and must use the full name, writing into out/...avi and
         // nothing directly into dd.
         const std::string dots = f.dir.file("...avi");
         fs::copy_file(f.clip, dots);
         f.writePlan();
         const std::string out = f.dir.file("dd/out");
         EXPECT_EQ(run({"run", f.plan, dots, f.clip, "--out", out, "--quiet"}), kCliDone);
         EXPECT_TRUE(fs::exists(out + "/...avi/x.txt"));
         EXPECT_FALSE(fs::exists(f.dir.file("dd/x.txt")));
       }},
      {"a second run into a folder a run holds is refused",
       [](Folder& f) {
         f.writePlan();
         const std::string out = f.dir.file("out");
         fs::create_directories(out);
         // The test itself holds the lock on the folder for the whole probe, so the run sees the
         // folder as taken.
         const RunFolderLock first(out);
         ASSERT_TRUE(first.held());
         EXPECT_EQ(run(f.runIn(out)), kCliOutputUnwritable);
         EXPECT_FALSE(fs::exists(out + "/x.txt"));
       }},
      {"a link in the output folder is not written through",
       [](Folder& f) {
         f.writePlan();
         const std::string out = f.dir.file("out");
         fs::create_directories(out);
         // x.txt in the out folder is a link to the private picture. Writing through it would
         // change that picture.
         fs::create_symlink(f.secret, out + "/x.txt");
         const std::string before = f.elsewhere.read("private.png");
         EXPECT_EQ(run(f.runIn(out)), kCliOutputUnwritable);
         EXPECT_EQ(f.elsewhere.read("private.png"), before);
       }},
      {"--rect whose far edge overflows is refused",
       [](Folder& f) {
         f.writePlan();
         std::vector<std::string> args = f.runIn(f.dir.file("out"));
         // 2147483000 + 1000 = 2147484000, which is larger than the largest 32-bit int,
         // 2147483647.
         args.insert(args.end(), {"--rect", "2147483000,10,1000,10"});
         EXPECT_EQ(run(args), kCliBadArguments);
       }},
      {"a clip name that is not UTF-8 gives a readable plan and report",
       [](Folder& f) {
         // The single byte \xe9 is not valid UTF-8 by itself.
         const std::string odd = f.dir.file("caf\xe9.avi");
         fs::copy_file(f.clip, odd);
         f.writePlan();
         const std::string out = f.dir.file("out");
         const std::string report = f.dir.file("report.json");
         EXPECT_EQ(run({"run", f.plan, odd, "--out", out, "--report", report, "--quiet"}),
                   kCliDone);
         const PlanFileRead copy = readPlanFile(out + "/run.toml");
         EXPECT_TRUE(copy.ok) << copy.error;
         const std::string json = f.dir.read("report.json");
         // validUtf8 returns its input unchanged only when the input is already valid.
         EXPECT_EQ(validUtf8(json), json);
         // The invalid byte must appear in the report as the replacement character, not be copied
         // raw or dropped.
         EXPECT_NE(json.find("caf\xEF\xBF\xBD.avi"), std::string::npos) << json;
       }},
      {"a clip path with a quote mark writes no script commands",
       [](Folder& f) {
         // The quote, bracket and newline could end a script string early. The run must still
         // finish, but write no script to out.
         const std::string quoted = f.dir.file("a\")\nImport(\"evil.avi");
         fs::copy_file(f.clip, quoted);
         f.writePlan();
         const std::string out = f.dir.file("out");
         EXPECT_EQ(run({"run", f.plan, quoted, "--out", out, "--quiet"}), kCliDone);
         EXPECT_FALSE(fs::exists(out + "/video.avs"));
         EXPECT_TRUE(fs::exists(out + "/x.txt"));
       }},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    Folder f;
    p.check(f);
  }
}

}  // namespace
}  // namespace zv
