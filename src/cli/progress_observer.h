// The command line's watcher of a run: progress on standard error, the files
// written, and a stop request once SIGINT or SIGTERM has arrived.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/run_observer.h"

namespace zv {

enum class ProgressStyle {
  kBar,    // one line redrawn in place: frame n/m, frames per second, time left
  kLines,  // a line at every tenth of the run, for logs
  kQuiet,  // nothing
};

// The bar on a terminal, lines elsewhere.
ProgressStyle progressStyleFor(int fileDescriptor, bool quiet);

class ProgressObserver : public RunObserver {
 public:
  // `label` starts every line (the clip's name); `clock` gives seconds.
  ProgressObserver(std::ostream& out, ProgressStyle style, std::string label,
                   std::function<double()> clock = {});

  void runStarted(int frameCount) override;
  bool stopRequested() override;
  void frameDone(int index, int frameCount) override;
  void fileWritten(const std::string& path) override;
  void message(const std::string& title, const std::string& text) override;
  void runEnded(RunEnd why) override;

  const std::vector<std::string>& files() const { return files_; }

 private:
  std::ostream& out_;
  ProgressStyle style_;
  std::string label_;
  std::function<double()> clock_;
  double start_ = 0.0;
  int nextTenth_ = 1;
  bool barShown_ = false;
  std::vector<std::string> files_;

  void drawBar(int done, int count, double fps);
  void printLines(int done, int count, double fps);
};

}  // namespace zv
