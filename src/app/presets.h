// Values kept between runs: the language in lge.bin (current directory); the
// cryptography presets pass.bin and pass2.bin are read and written by the
// cryptography window (workshop/crypt_presets.h). 32-bit little-endian integers, no header. A file
// that is shorter than its size, or a language other than 0 or 1, counts as missing.
#pragma once

#include "stages/crypt_presets.h"  // savePreset, loadPreset
#include "state/app_state.h"

namespace zv {

inline constexpr const char* kLanguageFile = "lge.bin";

void readLanguageFile(AppState& app);
void writeLanguageFile(const AppState& app);

}  // namespace zv
