#include "cli/stop_signal.h"

#include <csignal>

namespace zv {

namespace {

volatile std::sig_atomic_t stopFlag = 0;

void onStopSignal(int signal) {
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
