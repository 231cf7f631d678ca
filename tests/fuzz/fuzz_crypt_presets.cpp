// The cryptography window's presets: pass.bin (the ten shifts) and pass2.bin
// (the key image). The first byte chooses which files exist; the key image
// is the rest of the input repeated to its full size when bit 2 is set, so
// that the range checks of a complete key are reached too. Whatever the
// files hold, the loaded values are in range or nothing changed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_scratch.h"
#include "stages/crypt_presets.h"
#include "state/app_state.h"
#include "workshop/cryptography.h"

namespace {

constexpr size_t kShiftBytes = 40;
constexpr size_t kKeyBytes = 327680 * 4;

void writeOrRemove(const char* name, bool present, const uint8_t* data, size_t size) {
  const std::string path = zv::fuzz::scratchDir() + name;
  if (present)
    zv::fuzz::writeScratchFile(name, data, size);
  else
    std::remove(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  ++data;
  --size;
  const size_t shiftSize = std::min(size, (flags & 8) ? size : kShiftBytes);
  writeOrRemove("pass.bin", flags & 1, data, shiftSize);
  std::vector<uint8_t> key(data + shiftSize, data + size);
  if ((flags & 4) && !key.empty()) {
    // Doubling copies: a byte loop over the whole key is slower than the reader.
    std::vector<uint8_t> full(kKeyBytes);
    size_t filled = std::min(key.size(), kKeyBytes);
    std::memcpy(full.data(), key.data(), filled);
    while (filled < kKeyBytes) {
      const size_t n = std::min(filled, kKeyBytes - filled);
      std::memcpy(full.data() + filled, full.data(), n);
      filled += n;
    }
    key.swap(full);
  }
  writeOrRemove("pass2.bin", flags & 2, key.data(), key.size());

  static zv::AppState app;
  app.input.WorkDir = zv::fuzz::scratchDir();
  app.panels.KeyImageInPresetOn = (flags & 16) ? 1 : 0;
  const zv::PresetLoadResult r = zv::loadPreset(app.input, app.panels, app.storage);
  if (r.outcome == zv::PresetLoad::kDamaged && r.damagedFile.empty()) std::abort();
  for (int i = 0; i < zv::kCryptShiftCount; ++i)
    if (app.panels.CryptShift[i] < 0 || app.panels.CryptShift[i] > zv::cryptShiftMaximum(i))
      std::abort();
  return 0;
}
