// Values kept between runs: the language in lge.bin (current directory); the
// cryptography presets pass.bin and pass2.bin are read and written by the
// cryptography window (workshop/crypt_presets.h). 32-bit little-endian integers, no header. A file
// that is shorter than its size, or a language other than 0 or 1, counts as missing.
#pragma once

#include "state/start_options.h"

namespace zv {

inline constexpr const char* kLanguageFile = "lge.bin";

void readLanguageFile(StartOptions& options);
void writeLanguageFile(const StartOptions& options);

}  // namespace zv
