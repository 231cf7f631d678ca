#include "stages/crypt_presets.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "state/run_file_names.h"
#include "workshop/cryptography.h"

namespace zv {
namespace {

constexpr const char* kPresetFile = kCryptPresetFile;
constexpr const char* kKeyFile = kCryptKeyFile;

enum class FileRead { kMissing, kWrongSize, kRead };

// Reads a file of exactly n little-endian 32-bit integers.
FileRead readInts(const std::string& path, std::vector<int>& out, size_t n) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileRead::kMissing;
  std::vector<unsigned char> bytes(n * 4 + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<size_t>(in.gcount()) != n * 4) return FileRead::kWrongSize;
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* b = &bytes[i * 4];
    out[i] = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                  uint32_t(b[3]) << 24);
  }
  return FileRead::kRead;
}

void writeInts(const std::string& path, const int* values, size_t n) {
  std::vector<unsigned char> bytes(n * 4);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t v = static_cast<uint32_t>(values[i]);
    for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<unsigned char>(v >> (8 * k));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

bool shiftsInRange(const std::vector<int>& v) {
  for (int i = 0; i < kCryptShiftCount; ++i)
    if (v[i] < 0 || v[i] > cryptShiftMaximum(i)) return false;
  return true;
}

bool keyInRange(const std::vector<int>& v) {
  return std::all_of(v.begin(), v.end(), [](int k) { return k >= 0 && k <= 255; });
}

}  // namespace

void savePreset(const AppState& app) {
  writeInts(app.WorkDir + "/" + kPresetFile, app.CryptShift.data(), app.CryptShift.size());
}

PresetLoadResult loadPreset(AppState& app) {
  std::vector<int> shifts, key;
  const FileRead shiftRead = readInts(app.WorkDir + "/" + kPresetFile, shifts, kCryptShiftCount);
  if (shiftRead == FileRead::kWrongSize || (shiftRead == FileRead::kRead && !shiftsInRange(shifts)))
    return {PresetLoad::kDamaged, kPresetFile};
  FileRead keyRead = FileRead::kMissing;
  if (app.KeyImageInPresetOn) {
    keyRead = readInts(app.WorkDir + "/" + kKeyFile, key, kKeyImageEntries);
    if (keyRead == FileRead::kWrongSize || (keyRead == FileRead::kRead && !keyInRange(key)))
      return {PresetLoad::kDamaged, kKeyFile};
  }
  if (shiftRead == FileRead::kRead) std::copy(shifts.begin(), shifts.end(), app.CryptShift.begin());
  if (keyRead == FileRead::kRead) {
    std::copy(key.begin(), key.end(), app.GridA.begin());
    std::copy(key.begin(), key.end(), app.GridB.begin());
  }
  return {};
}

void writeKeyImageFile(const AppState& app, const std::vector<int>& key) {
  writeInts(app.WorkDir + "/" + kKeyFile, key.data(),
            std::min<size_t>(key.size(), kKeyImageEntries));
}

}  // namespace zv
