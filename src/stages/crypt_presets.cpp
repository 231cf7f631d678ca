/*
 * Saves and loads the cryptography presets as raw integer files in WorkDir. loadPreset validates
 * every file it will use before copying anything. As a result, a damaged shift or key file leaves
 * CryptShift, GridA and GridB untouched, while a missing file simply contributes nothing.
 * writeKeyImageFile is the write side of the key file and is shared with the key image chooser.
 */
#include "stages/crypt_presets.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "media/int_file.h"
#include "state/run_file_names.h"
#include "workshop/cryptography.h"

namespace zv {
namespace {

constexpr const char* kPresetFile = kCryptPresetFile;
constexpr const char* kKeyFile = kCryptKeyFile;

// A file of exactly n integers; one of another size is damaged or foreign.
enum class FileRead { kMissing, kWrongSize, kRead };

// out is replaced only on an exact-size read, so callers can use it only when the result is kRead.
FileRead readInts(const std::string& path, std::vector<int>& out, size_t n) {
  IntFileRead read = readIntFile(path, n);
  if (read.size == IntFileSize::kMissing) return FileRead::kMissing;
  if (read.size != IntFileSize::kExact) return FileRead::kWrongSize;
  out = std::move(read.values);
  return FileRead::kRead;
}

// v needs at least kCryptShiftCount entries; readInts guarantees this by accepting only that exact
// count. Each row has its own upper bound from cryptShiftMaximum.
bool shiftsInRange(const std::vector<int>& v) {
  for (int i = 0; i < kCryptShiftCount; ++i)
    if (v[i] < 0 || v[i] > cryptShiftMaximum(i)) return false;
  return true;
}

bool keyInRange(const std::vector<int>& v) {
  return std::all_of(v.begin(), v.end(), [](int k) { return k >= 0 && k <= 255; });
}

}  // namespace

void savePreset(const InputState& input, const PanelSettings& panels) {
  // The whole CryptShift array is written, however many entries it holds.
  writeIntFile(input.WorkDir + "/" + kPresetFile, panels.CryptShift.data(),
               panels.CryptShift.size());
}

PresetLoadResult loadPreset(const InputState& input, PanelSettings& panels, RunStorage& storage) {
  std::vector<int> shifts, key;
  // The shift file is judged first; if it is rejected, the key file is never read.
  const FileRead shiftRead = readInts(input.WorkDir + "/" + kPresetFile, shifts, kCryptShiftCount);
  if (shiftRead == FileRead::kWrongSize || (shiftRead == FileRead::kRead && !shiftsInRange(shifts)))
    return {PresetLoad::kDamaged, kPresetFile};
  FileRead keyRead = FileRead::kMissing;
  // Without KeyImageInPresetOn, keyRead stays kMissing, so the grids are neither checked nor
  // changed.
  if (panels.KeyImageInPresetOn) {
    keyRead = readInts(input.WorkDir + "/" + kKeyFile, key, kKeyImageEntries);
    if (keyRead == FileRead::kWrongSize || (keyRead == FileRead::kRead && !keyInRange(key)))
      return {PresetLoad::kDamaged, kKeyFile};
  }
  // The copies come only after both checks have passed, which makes loading all or nothing.
  if (shiftRead == FileRead::kRead)
    std::copy(shifts.begin(), shifts.end(), panels.CryptShift.begin());
  if (keyRead == FileRead::kRead) {
    // The loaded key goes into both grids.
    std::copy(key.begin(), key.end(), storage.GridA.begin());
    std::copy(key.begin(), key.end(), storage.GridB.begin());
  }
  // The default result is kLoaded with an empty damagedFile, and it is also returned when both
  // files are missing.
  return {};
}

void writeKeyImageFile(const InputState& input, const std::vector<int>& key) {
  // The write is capped at kKeyImageEntries; a shorter key writes only as many entries as it has.
  writeIntFile(input.WorkDir + "/" + kKeyFile, key.data(),
               std::min<size_t>(key.size(), kKeyImageEntries));
}

}  // namespace zv
