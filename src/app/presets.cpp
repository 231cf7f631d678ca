#include "app/presets.h"

#include <cstdint>
#include <fstream>

namespace zv {

namespace {

// Reads exactly n little-endian 32-bit integers; false when the file is
// missing or shorter, in which case out is left as it was.
bool readInts(const std::string& path, int32_t* out, size_t n) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> bytes(n * 4);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<size_t>(in.gcount()) != bytes.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* b = &bytes[i * 4];
    out[i] = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                  uint32_t(b[3]) << 24);
  }
  return true;
}

void writeInts(const std::string& path, const int32_t* values, size_t n) {
  std::vector<unsigned char> bytes(n * 4);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t v = static_cast<uint32_t>(values[i]);
    for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<unsigned char>(v >> (8 * k));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void readLanguageFile(AppState& app) {
  int32_t language = 0;
  if (readInts(kLanguageFile, &language, 1) && (language == 0 || language == 1))
    app.Language = language;
}

void writeLanguageFile(const AppState& app) {
  const int32_t language = app.Language;
  writeInts(kLanguageFile, &language, 1);
}

}  // namespace zv
