// Reading the integer files of the frame server's conditional reader ("x.txt",
// "y.txt", "rex.txt", "rey.txt"): "type int", "default 0", then one
// "frame value" record per line.
#pragma once

#include <map>
#include <string>

namespace zv {

// Reads the records of a position file; false when the file is missing or its
// header lines are not the two of the format.
bool readPositionFile(const std::string& path, std::map<int, int>& records);

}  // namespace zv
