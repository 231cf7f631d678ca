// Values kept between runs: the language in lge.bin (current directory), the
// ten cryptography shift values in pass.bin and the key image in pass2.bin
// (both in WorkDir). 32-bit little-endian integers, no header. A file that is
// shorter than its size, or a language other than 0 or 1, counts as missing.
#pragma once

#include "state/app_state.h"

namespace zv {

inline constexpr const char* kLanguageFile = "lge.bin";

void readLanguageFile(AppState& app);
void writeLanguageFile(const AppState& app);
void savePreset(const AppState& app);
void loadPreset(AppState& app);

}  // namespace zv
