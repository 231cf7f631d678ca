#include "cli/stop_signal.h"

#include <csignal>

namespace zv {

namespace {

volatile std::sig_atomic_t stopFlag = 0;

// The first signal asks the run to stop after its frame, closing its files;
// a second one, while that takes its time, ends the process at once with the
// signal's own default action.
void onStopSignal(int signal) {
  if (stopFlag != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  stopFlag = signal;
}

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() {
  return stopFlag;
}

void raiseStopFlag(int signal) {
  stopFlag = signal;
}

void clearStopFlag() {
  stopFlag = 0;
}

}  // namespace zv
