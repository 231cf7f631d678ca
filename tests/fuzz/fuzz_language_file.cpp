// The language file lge.bin, read at start-up from the data directory: a
// foreign file leaves the language as it was, and only 0 or 1 is taken.
#include <unistd.h>

#include <cstdlib>

#include "app/presets.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool inScratch = chdir(zv::fuzz::scratchDir().c_str()) == 0;
  if (!inScratch) std::abort();
  zv::fuzz::writeScratchFile(zv::kLanguageFile, data, size);
  static zv::StartOptions options;
  options.Language = 0;
  zv::readLanguageFile(options);
  if (options.Language != 0 && options.Language != 1) std::abort();
  return 0;
}
