#include "app/presets.h"

#include "media/int_file.h"

namespace zv {

void readLanguageFile(StartOptions& options) {
  // A longer file counts: only its first integer is the language.
  const IntFileRead read = readIntFile(kLanguageFile, 1);
  if (read.values.empty()) return;
  if (read.values[0] == 0 || read.values[0] == 1) options.Language = read.values[0];
}

void writeLanguageFile(const StartOptions& options) {
  writeIntFile(kLanguageFile, &options.Language, 1);
}

}  // namespace zv
