// The command line face of the program: `zelkova run PLAN CLIP...` and
// `zelkova stabilize CLIP`, with no display, no window, no dialog and no
// sound.
#pragma once

namespace zv {

// Parses the arguments and carries out the command; returns the exit code
// (see cli/exit_codes.h).
int runCommandLine(int argc, char** argv);

}  // namespace zv
