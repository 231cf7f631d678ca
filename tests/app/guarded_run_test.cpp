// The top of the run: an exception that escapes a run ends it with a message
// naming what failed, a failing exit code, the files written so far closed
// and readable, and the working files removed; never by abort, and never a
// clean-up with an empty WorkDir.
#include "app/guarded_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <opencv2/core.hpp>
#include <stdexcept>

#include "app/exit_codes.h"
#include "panels/rectangle_rules.h"
#include "platform/scripted_platform.h"
#include "support/avi_file_reader.h"
#include "support/scripted_run.h"
#include "support/solid_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

using test::StartChoice;

namespace fs = std::filesystem;

const cv::Size kSize(320, 240);
constexpr int kFrames = 12;

cv::Point path(int k) {
  return {90 + 3 * k, 120};
}

enum class Throw { CvException, StdException, Unknown };

// Scripted windows that throw at the n-th image shown in one window.
class ThrowingWindows : public ScriptedWindows {
 public:
  ThrowingWindows(std::string title, int at, Throw kind)
      : title_(std::move(title)), at_(at), kind_(kind) {}
  void show(const std::string& title, const cv::Mat& image) override {
    if (title == title_ && showCount(title) == at_) {
      if (kind_ == Throw::CvException)
        cv::error(cv::Error::StsBadSize, "a frame of 0 x 50", "fitToOutput", __FILE__, __LINE__);
      if (kind_ == Throw::StdException) throw std::runtime_error("the disk went away");
      throw 42;
    }
    ScriptedWindows::show(title, image);
  }

 private:
  std::string title_;
  int at_;
  Throw kind_;
};

struct FailingRun {
  test::ProgramFolder appDir;
  test::TempDir videoDir;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ThrowingWindows windows;
  ScriptedPlatform platform;
  std::string clip;

  FailingRun(const std::string& title, int at, Throw kind) : windows(title, at, kind) {
    clip = test::writeSolidClip(videoDir.file("walk.avi"), kFrames, kSize,
                                test::SolidLook::RedOnGrey, path);
  }
  int run() {
    platform.queueFileAnswer(clip);
    windows.idle(kFrames + 1);
    return runGuarded(*app, windows, platform);
  }
  std::vector<std::string> videoDirFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(videoDir.path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A threshold run with the result video through the program's own AVI
// writer fails while thresh.avi is being written: the file is closed with
// the frames before, the numbered frames and other working files are gone,
// and the message names the failure.
TEST(GuardedRun, AnImageLibraryErrorWhileWritingTheResultVideo) {
  FailingRun f("writing avi", 3, Throw::CvException);
  ASSERT_FALSE(f.clip.empty());
  test::choose(f.windows, {StartChoice::kThresholdTracking, StartChoice::kResultVideo,
                           StartChoice::kOwnAviWriter, StartChoice::kStart});
  f.windows.click("video", 40, 70);
  f.windows.click("video", 260, 190);
  f.windows.key(' ');
  f.windows.key(' ');
  f.platform.queueChoice(1);  // Motion JPEG
  EXPECT_EQ(f.run(), kExitRunFailed);

  ASSERT_FALSE(f.platform.messages.empty());
  const RecordedMessage& last = f.platform.messages.back();
  EXPECT_EQ(last.title, "The run stopped");
  EXPECT_NE(last.text.find("fitToOutput"), std::string::npos) << last.text;
  EXPECT_NE(last.text.find("a frame of 0 x 50"), std::string::npos) << last.text;

  const test::ParsedAvi avi = test::parseAviFile(f.videoDir.file("thresh.avi"));
  EXPECT_TRUE(avi.riffValid) << avi.problem;
  EXPECT_EQ(avi.frames.size(), 4u);  // the fourth went in before its show failed
  EXPECT_EQ(test::ffprobeSummary(f.videoDir.file("thresh.avi")), "mjpeg,220,120,25/1,4|");
  for (const std::string& name : f.videoDirFiles()) {
    EXPECT_FALSE(name.rfind("im", 0) == 0 && name.size() > 4 &&
                 name.substr(name.size() - 4) == ".jpg")
        << name;
    EXPECT_NE(name, "i.bmp");
  }
  EXPECT_TRUE(fs::exists(f.clip));
  EXPECT_FALSE(f.windows.isOpen("writing avi"));
}

// Any other exception, before a WorkDir is chosen: the message names it, the
// exit code says the run failed, and with an empty WorkDir nothing is deleted.
TEST(GuardedRun, OtherExceptionsBeforeAWorkDirDeleteNothing) {
  struct Case {
    Throw kind;
    std::string named;
  };
  for (const Case& c : {Case{Throw::StdException, "the disk went away"},
                        Case{Throw::Unknown, "an unknown error"}}) {
    SCOPED_TRACE(c.named);
    FailingRun f(kStartWindow, 0, c.kind);
    f.app->options.Language = 1;
    EXPECT_EQ(f.run(), kExitRunFailed);
    ASSERT_FALSE(f.platform.messages.empty());
    EXPECT_EQ(f.platform.messages.back().title, "Der Lauf wurde beendet");
    EXPECT_NE(f.platform.messages.back().text.find(c.named), std::string::npos);
    EXPECT_TRUE(f.app->input.WorkDir.empty());
    EXPECT_TRUE(f.platform.deletions.empty());
  }
}

TEST(RectangleRules, TooSmallIsRefusedWithAMessageInTheRunsLanguage) {
  struct Case {
    ClickRectangle rect;
    int state;
    bool refused;
  };
  const Case cases[] = {
      {{40, 70, 40, 120}, 2, true},   // 0 wide
      {{40, 70, 41, 120}, 2, true},   // 1 wide (no evening in the stabilization modes)
      {{40, 70, 140, 71}, 2, true},   // 1 high
      {{40, 70, 42, 72}, 2, false},   // the smallest taken
      {{40, 70, 40, 70}, 1, false},   // incomplete: the stages wait for the second corner
      {{-1, -1, -1, -1}, 0, false}};  // none: an area is optional
  for (int language : {0, 1}) {
    for (const Case& c : cases) {
      AppState app;
      app.options.Language = language;
      app.interaction.ClickRect = c.rect;
      app.interaction.ClickRectState = c.state;
      ScriptedPlatform platform;
      EXPECT_EQ(refuseSmallRectangle(app.interaction, app.options.Language, platform), c.refused);
      ASSERT_EQ(platform.messages.size(), c.refused ? 1u : 0u);
      if (c.refused) {
        EXPECT_EQ(platform.messages[0].title,
                  language == 1 ? "Rechteck zu klein" : "Rectangle too small");
        EXPECT_EQ(app.interaction.ClickRectState, 0);  // cleared for a new rectangle
        EXPECT_EQ(app.interaction.ClickRect.right, -1);
      }
    }
  }
}

}  // namespace
}  // namespace zv
