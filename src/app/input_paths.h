// What the run takes from the path of a chosen file: its directory, where
// every working file goes, and its extension, which decides how frames are read.
#pragma once

#include <string>

namespace zv {

// The path up to and including its last '/'; empty when it has none.
std::string directoryOf(const std::string& path);

// The part after the last '.'; the whole path when it has no dot. A dot in a
// directory name therefore counts too ("/v.1/clip" gives "1/clip").
std::string extensionOf(const std::string& path);

}  // namespace zv
