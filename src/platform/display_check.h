#pragma once

#include <string>

namespace zv {

// Whether the interactive program can open its windows here. The window
// toolkit ends the process (an abort) when its X display cannot be reached,
// so the program asks first: with the X11 backend in use it connects once to
// the display named by DISPLAY. Empty when the display answers or another
// backend is chosen (QT_QPA_PLATFORM); otherwise a sentence saying why not.
std::string displayProblem();

}  // namespace zv
