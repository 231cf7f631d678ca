/*
 * Reads and writes headerless files of 32-bit little-endian signed integers. Bytes are assembled
 * and split by hand, so the file layout does not depend on the host's byte order. readIntFile
 * reads one byte past the request so it can tell an exact file from a longer one.
 */
#include "media/int_file.h"

#include <cstdint>
#include <fstream>

namespace zv {

IntFileRead readIntFile(const std::string& path, size_t n) {
  IntFileRead result;
  std::ifstream in(path, std::ios::binary);
  if (!in) return result;
  // One byte more than asked for tells a longer file from an exact one.
  std::vector<unsigned char> bytes(n * 4 + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const size_t got = static_cast<size_t>(in.gcount());
  // Example: for n = 3, 13 bytes are requested; 11 read gives kShorter with no values, 12 gives
  // kExact, and 13 gives kLonger.
  if (got < n * 4) {
    result.size = IntFileSize::kShorter;
    return result;
  }
  result.size = got > n * 4 ? IntFileSize::kLonger : IntFileSize::kExact;
  result.values.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* b = &bytes[i * 4];
    // The low byte comes first. Converting to int32_t makes FF FF FF FF read as -1.
    result.values[i] = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 |
                                            uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  }
  return result;
}

bool writeIntFile(const std::string& path, const int* values, size_t n) {
  std::vector<unsigned char> bytes(n * 4);
  for (size_t i = 0; i < n; ++i) {
    // Negative values go through uint32_t as two's complement and are written low byte first,
    // matching the reader.
    const uint32_t v = static_cast<uint32_t>(values[i]);
    for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<unsigned char>(v >> (8 * k));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // The stream's state reports failure both when the file could not be opened and when the write
  // failed.
  return static_cast<bool>(out);
}

}  // namespace zv
