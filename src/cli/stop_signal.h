// SIGINT and SIGTERM on the command line: the run ends after the current
// frame, with every file written so far closed, instead of the process dying
// in the middle of a write.
#pragma once

namespace zv {

// From now on the two signals set a flag instead of ending the process.
void catchStopSignals();

// The signal that arrived, or 0.
int stopSignal();

// Sets the flag as a signal would (for tests).
void raiseStopFlag(int signal);
void clearStopFlag();

}  // namespace zv
