/*
 * Writes camera motions as a text file with one record per frame and the angle in degrees, and
 * reads such a file back with the angle in radians. A record must carry frame, dx, dy, angle and
 * scale, and the frames must run 0, 1, 2 in order. The reader stops at the first record that
 * breaks this. It marks the result complete only when the file opened and every record passed.
 */
#include "stabilization/motion_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace zv {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// As long as the numbers need: a fixed buffer would cut the line of a huge
// value, newline included, and the file would no longer read back.
std::string recordLine(int frame, const Similarity& s) {
  const char* const format = "%d %.4f %.4f %.6f %.6f\n";
  const double angle = s.angle * kDegreesPerRadian;
  // The first call only measures the length; the second writes into a string of that size, and its
  // extra byte is the terminator the string already holds.
  const int length = std::snprintf(nullptr, 0, format, frame, s.dx, s.dy, angle, s.scale);
  if (length <= 0) return "";
  std::string line(static_cast<size_t>(length), '\0');
  std::snprintf(line.data(), line.size() + 1, format, frame, s.dx, s.dy, angle, s.scale);
  return line;
}

}  // namespace

std::string motionFileText(const std::vector<Similarity>& motions) {
  std::string text = "# frame dx dy angle scale\n";
  for (size_t k = 0; k < motions.size(); ++k) text += recordLine(static_cast<int>(k), motions[k]);
  return text;
}

bool writeMotionFile(const std::string& path, const std::vector<Similarity>& motions) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << motionFileText(motions);
  return static_cast<bool>(out);
}

MotionFileRead readMotionFile(const std::string& path) {
  MotionFileRead read;
  std::ifstream in(path);
  if (!in) return read;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int frame = 0;
    Similarity s;
    if (!(fields >> frame >> s.dx >> s.dy >> s.angle >> s.scale) ||
        frame != static_cast<int>(read.motions.size()))
      return read;
    s.angle /= kDegreesPerRadian;
    read.motions.push_back(s);
  }
  read.complete = true;
  return read;
}

}  // namespace zv
