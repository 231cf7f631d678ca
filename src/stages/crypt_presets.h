// The cryptography window's preset files in WorkDir: pass.bin holds the ten
// shift values (32-bit little-endian integers, row 1 first), pass2.bin the key
// image (327,680 integers, entry y * 640 + x). No header.
//
// Loading checks before it changes anything: a file of the wrong size, or a
// value outside its range (shifts 0..639 and 0..511, key entries 0..255), is
// damaged or foreign; then nothing at all is taken over. A missing file leaves
// its values as they are.
#pragma once

#include <string>
#include <vector>

#include "state/input_state.h"
#include "state/panel_settings.h"
#include "state/run_storage.h"

namespace zv {

enum class PresetLoad {
  kLoaded,   // every present file was taken over (possibly none: nothing there)
  kDamaged,  // a file was damaged or foreign; nothing changed
};

struct PresetLoadResult {
  PresetLoad outcome = PresetLoad::kLoaded;
  std::string damagedFile;  // "pass.bin" or "pass2.bin" when damaged
};

void savePreset(const InputState& input, const PanelSettings& panels);
// Reads pass.bin and, with KeyImageInPresetOn, pass2.bin into GridA and GridB.
PresetLoadResult loadPreset(const InputState& input, PanelSettings& panels, RunStorage& storage);

// Writes the key (327,680 entries) as pass2.bin in WorkDir.
void writeKeyImageFile(const InputState& input, const std::vector<int>& key);

}  // namespace zv
