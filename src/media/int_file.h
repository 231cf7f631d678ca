// Files of 32-bit little-endian integers with no header: the language file
// and the cryptography window's presets.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zv {

enum class IntFileSize {
  kMissing,  // the file cannot be opened
  kShorter,  // fewer than the integers asked for
  kLonger,   // more bytes than the integers asked for
  kExact,
};

struct IntFileRead {
  IntFileSize size = IntFileSize::kMissing;
  // The first n integers when the file holds at least that many, else empty.
  std::vector<int> values;
};

// Reads the first n integers of the file and tells how its size compares.
IntFileRead readIntFile(const std::string& path, size_t n);

// Writes the n integers, replacing the file; false when it cannot be written.
bool writeIntFile(const std::string& path, const int* values, size_t n);

}  // namespace zv
