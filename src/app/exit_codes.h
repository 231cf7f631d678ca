// Exit codes of the program.
#pragma once

namespace zv {

inline constexpr int kExitOk = 0;
inline constexpr int kExitNoStartScreen = 1;
// The part of the program that runs after the start screen cannot be loaded.
inline constexpr int kExitIncomplete = 6;
// The video cannot be read: when it is opened, or for the frame processing.
inline constexpr int kExitVideoUnreadable = -1;
// An error the run did not expect ended it (an exception caught at its top).
inline constexpr int kExitRunFailed = 2;
// The folder of the video, where the run writes its files, cannot be written
// (the command line's code for an output it cannot write).
inline constexpr int kExitWorkDirUnwritable = 4;

}  // namespace zv
