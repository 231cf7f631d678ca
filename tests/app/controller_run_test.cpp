// Whole runs of the program through the scripted backends, from the start
// screen to the last file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <set>

#include "app/controller.h"
#include "media/run_folder.h"
#include "platform/scripted_platform.h"
#include "support/scripted_run.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

using test::StartChoice;

namespace fs = std::filesystem;

// The files of a folder, its manifest aside.
std::set<std::string> filesIn(const std::string& dir) {
  // Only the file names are kept, so two listings compare as sets whatever order the directory
  // yields.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  // The manifest comes and goes with claims, so leaving it out lets each test compare only the
  // run's outputs and the user's files.
  names.erase(kManifestFile);
  return names;
}

// A program directory of its own (start bitmap and the panel bitmaps a run
// paints into) as the current directory, and a video directory.
struct RunFixture {
  test::TempDir appDir;
  test::TempDir videoDir;
  // Declared after appDir because members are built in declaration order and this one needs
  // appDir's path; it is also destroyed before appDir.
  test::ScopedCurrentDir cwd{appDir.path()};
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;

  RunFixture() {
    // cv::Mat takes rows first, so this start bitmap is 470 rows by 960 columns of white.
    cv::imwrite(appDir.file("zelk1.bmp"), cv::Mat(470, 960, CV_8UC3, cv::Scalar::all(255)));
    fs::create_directory(appDir.file("images"));
    // The clean frames panel; resetting the frames panel copies it to images/frame.bmp, which the
    // second-colour test expects to find afterwards.
    cv::imwrite(appDir.file("images/frame_tmp.bmp"),
                cv::Mat(20, 600, CV_8UC3, cv::Scalar::all(200)));
    // Filled with (90, 0, 0) so a test can tell the pixels a run blanked to grey 180 from the ones
    // it left alone.
    cv::imwrite(appDir.file("images/color3.bmp"), cv::Mat(500, 700, CV_8UC3, cv::Scalar(90, 0, 0)));
    // An earlier run's leftovers, as its manifest lists them, and a file of
    // the user's.
    const std::vector<std::string> stale{"tmp3.bmp", "i9.bmp", "im2.jpg", "result_zv.avi"};
    // Claiming first puts these names in the manifest, so a run's clean-up removes them as its
    // own; notes.txt is never claimed, and every test here expects it to survive.
    EXPECT_TRUE(claimRunFiles(videoDir.path(), stale));
    for (const std::string& name : stale) videoDir.touch(name);
    videoDir.touch("notes.txt");
  }
  // Ten numbered frames of 160 x 120, whose centre (80, 60) is the target point the second-colour
  // test finds in the position files.
  std::string clip() { return test::writeNumberedClip(videoDir.file("clip.avi"), 10, {160, 120}); }
  int run(Platform& p) { return runController(*app, windows, p); }
  int run() { return run(platform); }
  // Substring match over every recorded message, so a test can look for a message without its full
  // wording.
  bool said(const std::string& part) const {
    for (const RecordedMessage& m : platform.messages)
      if (m.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST(ControllerRun, SecondColorModeWritesThePositionFilesAndRestoresTheColorPanel) {
  struct Case {
    int still;
    const char* closingX;
    const char* closingY;
  };
  // A video centres the target point (80, 60); a still image leaves it at 0.
  for (const Case& c : {Case{0, "0 80\n", "0 60\n"}, Case{1, "0 0\n", "0 0\n"}}) {
    SCOPED_TRACE(c.still ? "still image" : "video");
    RunFixture f;
    std::string input = f.clip();
    if (c.still) {
      input = f.videoDir.file("still.png");
      cv::imwrite(input, cv::Mat(120, 160, CV_8UC3, cv::Scalar(1, 2, 3)));
    }
    // The start screen is scripted as a sequence of choices, with the still-image choice between
    // the mode and the start.
    test::choose(f.windows, {StartChoice::kSecondColorMode});
    if (c.still) test::choose(f.windows, {StartChoice::kStillImage});
    test::choose(f.windows, {StartChoice::kStart});
    f.platform.queueFileAnswer(input);
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(f.app->options.RunMode, 7);
    EXPECT_EQ(f.app->options.StillImageInput, c.still);
    EXPECT_EQ(f.videoDir.read("x.txt"), std::string("type int\ndefault 0\n") + c.closingX);
    EXPECT_EQ(f.videoDir.read("y.txt"), std::string("type int\ndefault 0\n") + c.closingY);
    // Every claimed leftover is gone, while the position files, run.toml, the input and the user's
    // notes stay.
    std::set<std::string> left{"notes.txt", "x.txt", "y.txt", "run.toml",
                               fs::path(input).filename()};
    // The clip is written in both cases but is the input only for the video; for the still image
    // it is one more unclaimed file, and it survives.
    if (c.still) left.insert("clip.avi");
    EXPECT_EQ(filesIn(f.videoDir.path()), left);
    const cv::Mat panel = cv::imread(f.appDir.file("images/color3.bmp"));
    // Rows 274 to 478 and columns 6 to 688 are blanked to grey, while row 273 above them keeps the
    // fixture's fill.
    EXPECT_EQ(panel.at<cv::Vec3b>(274, 6), cv::Vec3b(180, 180, 180));
    EXPECT_EQ(panel.at<cv::Vec3b>(478, 688), cv::Vec3b(180, 180, 180));
    EXPECT_EQ(panel.at<cv::Vec3b>(273, 6), cv::Vec3b(90, 0, 0));
    EXPECT_TRUE(f.appDir.exists("lge.bin"));
    EXPECT_TRUE(f.appDir.exists("images/frame.bmp"));
    EXPECT_EQ(f.platform.messages.size(), 1u);
    const std::vector<std::string> opened =
        c.still ? std::vector<std::string>{f.videoDir.file("result.bmp")}
                : std::vector<std::string>{};
    // Only the still-image run opens a result, result.bmp; the video run opens nothing.
    EXPECT_EQ(f.platform.opened, opened);
    EXPECT_FALSE(f.windows.isOpen(kStartWindow));
  }
}

TEST(ControllerRun, ARunThatProcessedNoFrameWritesNoScriptAndOpensNothing) {
  // Threshold and edge tracking reach their frame loop, where a key ends
  // each stage at once, so the run goes through no frame; the reference-area
  // stabilization without a reference area says so and stops before the
  // position files.
  struct Case {
    const char* mode;
    StartChoice group;
    const char* said;
    bool positionFiles;
  };
  for (const Case& c :
       {Case{"threshold", StartChoice::kThresholdTracking, nullptr, true},
        Case{"edges", StartChoice::kEdgeTracking, nullptr, true},
        Case{"reference area", StartChoice::kStabilize, "No reference area", false}}) {
    SCOPED_TRACE(c.mode);
    RunFixture f;
    const std::string clip = f.clip();
    // The group choice and the start are queued together, with no other option chosen.
    test::choose(f.windows, {c.group, StartChoice::kStart});
    f.platform.queueFileAnswer(clip);
    ASSERT_EQ(f.run(), 0);
    if (c.said) {
      EXPECT_TRUE(f.said(c.said));
    }
    // FrameIndex still at 0 shows the loop went through no frame.
    EXPECT_EQ(f.app->tracking.FrameIndex, 0);
    EXPECT_FALSE(f.videoDir.exists("video.avs"));
    EXPECT_TRUE(f.platform.opened.empty());
    std::set<std::string> expected{"clip.avi", "notes.txt"};
    // Threshold and edge tracking write the position files and run.toml before their loop; the
    // reference-area case stops before it writes them.
    if (c.positionFiles) expected.insert({"x.txt", "y.txt", "run.toml"});
    EXPECT_EQ(filesIn(f.videoDir.path()), expected);
  }
}

TEST(ControllerRun, ACancelledVideoDialogEndsTheRunWithoutTouchingAnyFile) {
  RunFixture f;
  // Taken after the fixture's stale files are in place, so the comparison shows that even those
  // leftovers stay when no video is chosen.
  const std::set<std::string> before = filesIn(f.videoDir.path());
  EXPECT_EQ(f.run(), 0);
  // No answer is queued, so the single file dialog comes back without a file.
  EXPECT_EQ(f.platform.fileDialogs, 1);
  EXPECT_TRUE(f.said("No video file was chosen"));
  EXPECT_TRUE(f.platform.deletions.empty());
  EXPECT_EQ(filesIn(f.videoDir.path()), before);
  // The current directory is appDir, and no position file lands there either.
  EXPECT_FALSE(f.appDir.exists("x.txt"));
}

TEST(ControllerRun, AnUnreadableInputIsSaidAndTheRunEndsAfterTheCleanUp) {
  RunFixture f;
  f.videoDir.touch("junk.avi", "this is no video");
  f.platform.queueFileAnswer(f.videoDir.file("junk.avi"));
  // The run returns -1 for the bad input, yet the listing below shows the claimed leftovers were
  // removed before it ended.
  EXPECT_EQ(f.run(), -1);
  EXPECT_TRUE(f.said(f.videoDir.file("junk.avi")));
  EXPECT_EQ(filesIn(f.videoDir.path()), (std::set<std::string>{"junk.avi", "notes.txt"}));
  EXPECT_TRUE(f.platform.opened.empty());
}

TEST(ControllerRun, ACancelledOverlayDialogEndsTheRunAndRemovesItsTemporaries) {
  RunFixture f;
  const std::string clip = f.clip();
  test::choose(f.windows, {StartChoice::kThresholdOverlay, StartChoice::kStart});
  f.platform.queueFileAnswer(clip);
  EXPECT_EQ(f.run(), 0);
  EXPECT_EQ(f.app->options.OverlayOn, 1);
  // The first dialog picks the video; the overlay dialog that follows gets no queued answer and so
  // is cancelled.
  EXPECT_EQ(f.platform.fileDialogs, 2);
  EXPECT_TRUE(f.said("Now choose an overlay image"));
  EXPECT_TRUE(f.said("No overlay image was chosen"));
  // The stale files are removed and no position file is written, so the clean-up ran and the run
  // stopped before the position files.
  EXPECT_EQ(filesIn(f.videoDir.path()), (std::set<std::string>{"clip.avi", "notes.txt"}));
  EXPECT_TRUE(f.platform.opened.empty());
}

// The video disappears during the set-up: whichever stage comes first (a
// message while it is not built, a key wait once it is) removes it.
class VanishingVideo {
 public:
  explicit VanishingVideo(std::string path) : path_(std::move(path)) {}
  // fs::remove returns false without throwing when the file is already gone, so whichever hook
  // fires second does nothing.
  void now() { fs::remove(path_); }

 private:
  std::string path_;
};

class VanishingPlatform : public ScriptedPlatform {
 public:
  explicit VanishingPlatform(VanishingVideo& video) : video_(video) {}
  void messageBox(const std::string& title, const std::string& text) override {
    // Removes the clip when a message about something not built yet is shown, then records the
    // message as the base class does.
    if (text.find("not built yet") != std::string::npos) video_.now();
    ScriptedPlatform::messageBox(title, text);
  }

 private:
  VanishingVideo& video_;
};

class VanishingWindows : public ScriptedWindows {
 public:
  explicit VanishingWindows(VanishingVideo& video) : video_(video) {}
  void destroy(const std::string& title) override {
    // Remembers that the start screen has closed, so key waits made while it was open leave the
    // video in place.
    if (title == kStartWindow) startClosed_ = true;
    ScriptedWindows::destroy(title);
  }
  int waitKey(int ms) override {
    // The first key wait after the start screen closes removes the video.
    if (startClosed_) video_.now();
    return ScriptedWindows::waitKey(ms);
  }

 private:
  VanishingVideo& video_;
  bool startClosed_ = false;
};

TEST(ControllerRun, AVideoThatCannotBeOpenedForTheTrackingRunEndsAtOnceWithMinusOne) {
  RunFixture f;
  VanishingVideo video(f.clip());
  VanishingPlatform platform(video);
  VanishingWindows windows(video);
  // The clip exists when the dialog answers, so opening the input and the first frame succeed
  // before the file vanishes.
  platform.queueFileAnswer(f.videoDir.file("clip.avi"));
  // The capture failure is written to standard output rather than to the platform, so it is
  // captured here.
  testing::internal::CaptureStdout();
  EXPECT_EQ(runController(*f.app, windows, platform), -1);
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("Could not initialize capturing...\n"), std::string::npos);
  // The position files hold only their header, because the run ended before any closing line was
  // written.
  EXPECT_EQ(f.videoDir.read("x.txt"), "type int\ndefault 0\n");
  EXPECT_EQ(f.videoDir.read("y.txt"), "type int\ndefault 0\n");
  // i.bmp, which preparing the first frame writes, stays because no clean-up follows this exit.
  EXPECT_TRUE(f.videoDir.exists("i.bmp"));  // no clean-up follows
  EXPECT_TRUE(platform.opened.empty());
}

}  // namespace
}  // namespace zv
