/*
 * Reports a run's progress to a stream in the style progressStyleFor picks, records each file
 * written, and turns a received stop signal into a stop request. runStarted must come first: it
 * sets the start time that frameDone measures frames per second from, and it resets the tenth
 * counter. barShown_ marks a bar line left without a newline, so message and runEnded end that
 * line before printing.
 */
#include "cli/progress_observer.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <sstream>

#include "cli/stop_signal.h"

namespace zv {

namespace {

constexpr int kBarWidth = 30;

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string clockText(double seconds) {
  // Rounds to whole seconds: 89.6 gives 90, shown as "1:30".
  const long s = static_cast<long>(seconds + 0.5);
  std::ostringstream out;
  out << s / 60 << ':' << std::setw(2) << std::setfill('0') << s % 60;
  return out.str();
}

}  // namespace

ProgressStyle progressStyleFor(int fileDescriptor, bool quiet) {
  if (quiet) return ProgressStyle::kQuiet;
  return isatty(fileDescriptor) ? ProgressStyle::kBar : ProgressStyle::kLines;
}

ProgressObserver::ProgressObserver(std::ostream& out, ProgressStyle style, std::string label,
                                   std::function<double()> clock)
    : out_(out), style_(style), label_(std::move(label)), clock_(clock ? clock : steadySeconds) {}

void ProgressObserver::runStarted(int /*frameCount*/) {
  start_ = clock_();
  nextTenth_ = 1;
}

bool ProgressObserver::stopRequested() {
  return stopSignal() != 0;
}

void ProgressObserver::frameDone(int index, int frameCount) {
  if (style_ == ProgressStyle::kQuiet) return;
  const double elapsed = clock_() - start_;
  // Frames done over seconds elapsed; zero when no time has passed, which avoids dividing by zero.
  const double fps = elapsed > 0.0 ? index / elapsed : 0.0;
  if (style_ == ProgressStyle::kBar)
    drawBar(index, frameCount, fps);
  else
    printLines(index, frameCount, fps);
}

void ProgressObserver::drawBar(int done, int count, double fps) {
  std::ostringstream line;
  line << '\r' << label_ << ' ';
  if (count > 0) {
    // For example, 50 of 200 frames fills 7 of 30 cells; the min caps the bar if done exceeds
    // count.
    const int filled = std::min(kBarWidth, done * kBarWidth / count);
    line << '[' << std::string(filled, '#') << std::string(kBarWidth - filled, ' ') << "] ";
  }
  line << "frame " << done;
  if (count > 0) line << '/' << count;
  line << std::fixed << std::setprecision(1) << "  " << fps << " fps";
  // Time left shows only while frames remain and the speed is known: 100 frames at 25 fps gives
  // "0:04 left".
  if (count > done && fps > 0.0) line << "  " << clockText((count - done) / fps) << " left";
  // \033[K clears what an earlier, longer line left to the right.
  out_ << line.str() << "\033[K" << std::flush;
  barShown_ = true;
}

// One line each time the run passes a tenth of its frames; a run of fewer
// than ten frames gives one line per frame.
void ProgressObserver::printLines(int done, int count, double fps) {
  if (count <= 0) return;
  // The 10LL keeps done * 10 from overflowing. For example, 37 of 100 frames gives tenth 3, and 1
  // of 3 frames also gives tenth 3.
  const int tenth = std::min(10, static_cast<int>(done * 10LL / count));
  if (tenth < nextTenth_) return;
  out_ << label_ << ": " << tenth * 10 << "% (frame " << done << '/' << count << ", " << std::fixed
       << std::setprecision(1) << fps << " fps)\n"
       << std::flush;
  // Tenths skipped between calls fold into one line.
  nextTenth_ = tenth + 1;
}

void ProgressObserver::fileWritten(const std::string& path) {
  files_.push_back(path);
}

void ProgressObserver::message(const std::string& title, const std::string& text) {
  if (barShown_) out_ << '\n';
  barShown_ = false;
  out_ << label_ << ": " << title << ": " << text << '\n' << std::flush;
}

void ProgressObserver::runEnded(RunEnd /*why*/) {
  if (barShown_) out_ << '\n' << std::flush;
  barShown_ = false;
}

}  // namespace zv
