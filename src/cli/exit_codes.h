// The exit codes of the command line, as --help and the README list them.
#pragma once

namespace zv {

enum CliExit : int {
  kCliDone = 0,
  kCliBadArguments = 2,      // bad arguments or a bad plan file: nothing run, nothing written
  kCliInputUnreadable = 3,   // a clip cannot be read
  kCliOutputUnwritable = 4,  // a result or report cannot be written
  kCliStopped = 5,           // SIGINT or SIGTERM ended the run after the current frame
};

inline constexpr const char* kExitCodesHelp =
    "Exit codes:\n"
    "  0  done\n"
    "  2  bad arguments or plan file (nothing run, nothing written)\n"
    "  3  an input clip cannot be read\n"
    "  4  an output file cannot be written\n"
    "  5  stopped by SIGINT or SIGTERM (files written so far are closed and valid)\n";

}  // namespace zv
