#include "cli/progress_observer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <sstream>

#include "cli/stop_signal.h"

namespace zv {
namespace {

// A clock that moves one second per frame.
struct FrameClock {
  double now = 100.0;
  std::function<double()> fn() {
    return [this] { return now; };
  }
};

std::string runFrames(ProgressStyle style, int count, int done) {
  std::ostringstream out;
  FrameClock clock;
  ProgressObserver observer(out, style, "clip.avi", clock.fn());
  observer.runStarted(count);
  for (int k = 1; k <= done; ++k) {
    clock.now += 1.0;
    observer.frameDone(k, count);
  }
  observer.runEnded(RunEnd::kEndOfVideo);
  return out.str();
}

int linesIn(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST(ProgressObserver, LinesAtEveryTenthOnlyOnce) {
  const std::string text = runFrames(ProgressStyle::kLines, 100, 100);
  EXPECT_EQ(linesIn(text), 10);
  EXPECT_NE(text.find("clip.avi: 10% (frame 10/100, 1.0 fps)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("clip.avi: 100% (frame 100/100, 1.0 fps)\n"), std::string::npos) << text;
  // Fewer frames than tenths: a line per frame, not a burst of lines.
  EXPECT_EQ(linesIn(runFrames(ProgressStyle::kLines, 3, 3)), 3);
  // A run stopped half way says so in its last line.
  const std::string half = runFrames(ProgressStyle::kLines, 40, 20);
  EXPECT_EQ(linesIn(half), 5);
  EXPECT_NE(half.rfind("50% (frame 20/40"), std::string::npos);
}

TEST(ProgressObserver, BarRedrawsOneLineWithFramesRateAndTimeLeft) {
  const std::string text = runFrames(ProgressStyle::kBar, 100, 40);
  EXPECT_EQ(linesIn(text), 1);  // the closing line break only
  const std::string last = text.substr(text.rfind('\r'));
  EXPECT_NE(last.find("frame 40/100"), std::string::npos) << last;
  EXPECT_NE(last.find("1.0 fps"), std::string::npos) << last;
  EXPECT_NE(last.find("1:00 left"), std::string::npos) << last;  // 60 frames at 1 fps
  EXPECT_NE(last.find("[############                  ]"), std::string::npos) << last;
}

TEST(ProgressObserver, QuietSaysNothingButMessages) {
  EXPECT_EQ(runFrames(ProgressStyle::kQuiet, 100, 100), "");
  std::ostringstream out;
  ProgressObserver observer(out, ProgressStyle::kQuiet, "c");
  observer.message("hint", "the video ended early");
  EXPECT_EQ(out.str(), "c: hint: the video ended early\n");
}

TEST(ProgressObserver, StopIsRequestedOnceASignalArrived) {
  std::ostringstream out;
  ProgressObserver observer(out, ProgressStyle::kQuiet, "c");
  clearStopFlag();
  EXPECT_FALSE(observer.stopRequested());
  catchStopSignals();
  std::raise(SIGTERM);  // caught: the process goes on
  EXPECT_TRUE(observer.stopRequested());
  EXPECT_EQ(stopSignal(), SIGTERM);
  clearStopFlag();
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
}

// The first signal asks for a stop after the frame; a second one, while the
// run closes its files, ends the process at once by that signal.
TEST(StopSignal, ASecondSignalEndsTheProcessAtOnce) {
  for (const int signal : {SIGINT, SIGTERM}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      clearStopFlag();
      catchStopSignals();
      std::raise(signal);
      if (stopSignal() != signal) _exit(3);  // the first was not caught
      std::raise(signal);
      _exit(4);  // the second was ignored
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
    }
  }
}

TEST(ProgressObserver, FilesWrittenAreKept) {
  std::ostringstream out;
  ProgressObserver observer(out, ProgressStyle::kQuiet, "c");
  observer.fileWritten("/a/x.txt");
  observer.fileWritten("/a/y.txt");
  EXPECT_EQ(observer.files(), (std::vector<std::string>{"/a/x.txt", "/a/y.txt"}));
}

}  // namespace
}  // namespace zv
