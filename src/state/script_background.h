// What shows where a shifted frame leaves the canvas uncovered, which is also
// the frame-server script's background. The values are those of the start
// screen's choice.
#pragma once

namespace zv {

enum ScriptBackground : int {
  kBackgroundBlack = 0,
  kBackgroundWhite = 1,
  kBackgroundFrame = 2,     // the unshifted frame itself
  kBackgroundMirrored = 3,  // the eight mirrored copies of the frame around it
};

}  // namespace zv
