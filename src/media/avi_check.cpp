/*
 * Walks the file's RIFF chunks from offset 0, using each header's length to find the next one, and
 * accepts the file only when the walk lands on its end.
 */
#include "media/avi_check.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zv {

namespace {

std::uint32_t littleEndian(const unsigned char* b) {
  return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
}

}  // namespace

bool aviFileComplete(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return false;
  std::ifstream in(path, std::ios::binary);
  std::uintmax_t at = 0;
  for (bool first = true; at < size; first = false) {
    unsigned char header[12];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    const char* form = first ? "AVI " : "AVIX";
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, form, 4) != 0) return false;
    const std::uint32_t length = littleEndian(header + 4);
    // The next chunk starts after 8 header bytes, the length, and a pad byte when the length is
    // odd: a length of 1001 at 0 gives 1010. A cut-off file makes the walk overshoot or fail to
    // read.
    at += 8 + length + (length & 1);
  }
  // The pad byte after an odd last chunk may be left off.
  return size > 0 && (at == size || at == size + 1);
}

}  // namespace zv
