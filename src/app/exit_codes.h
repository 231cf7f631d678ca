// Exit codes of the program.
#pragma once

namespace zv {

inline constexpr int kExitOk = 0;
inline constexpr int kExitNoStartScreen = 1;
// The part of the program that runs after the start screen cannot be loaded.
inline constexpr int kExitIncomplete = 2;
// The video cannot be read: when it is opened, or for the frame processing.
inline constexpr int kExitVideoUnreadable = -1;

}  // namespace zv
