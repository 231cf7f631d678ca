/*
 * Reads a position file after checking both header lines exactly. Each later line that starts with
 * two integers becomes a record; other lines are skipped, and a repeated frame keeps its last
 * value.
 */
#include "media/position_records.h"

#include <fstream>
#include <sstream>

namespace zv {

bool readPositionFile(const std::string& path, std::map<int, int>& records) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line) || line != "type int") return false;
  if (!std::getline(in, line) || line != "default 0") return false;
  records.clear();
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int frame = 0, value = 0;
    if (fields >> frame >> value) records[frame] = value;
  }
  return true;
}

}  // namespace zv
