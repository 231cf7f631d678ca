// The magnifier chosen on the start screen: none, a plain rectangle, or the
// binocular shape. The values are those plan files hold as magnifyMode.
#pragma once

namespace zv {

enum MagnifyShape : int { kMagnifyOff = 0, kMagnifyRect = 1, kMagnifyBinocular = 2 };

}  // namespace zv
