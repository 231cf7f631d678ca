// The measured camera motion as a text file beside the stabilized video, one
// line per frame, so that other tools can use it:
//   # frame dx dy angle scale
//   0 0.0000 0.0000 0.000000 1.000000
//   1 1.2500 -0.5000 0.250000 1.002000
// dx and dy in pixels, angle in degrees (positive turns clockwise on screen),
// scale as a factor; each the motion of the picture from the previous frame,
// about the frame centre. Frame 0 has no motion.
#pragma once

#include <string>
#include <vector>

#include "stabilization/similarity_motion.h"

namespace zv {

std::string motionFileText(const std::vector<Similarity>& motions);

// Writes the file; false when it cannot be written.
bool writeMotionFile(const std::string& path, const std::vector<Similarity>& motions);

struct MotionFileRead {
  std::vector<Similarity> motions;
  bool complete = false;  // every line read; false at the first line that is not a record
};

MotionFileRead readMotionFile(const std::string& path);

}  // namespace zv
