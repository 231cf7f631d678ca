// The manifest ".zelkova-run" that decides which files of a folder a run may
// remove: whatever the file holds, the reader either refuses it or reads
// records that write and read back the same, and whose names never leave the
// folder.
#include <cstdlib>

#include "media/run_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::optional<zv::Manifest> read =
      zv::parseManifest(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!read) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const zv::ManifestEntry& e : read->entries)
    if (!zv::isManifestName(e.name)) std::abort();
  const std::optional<zv::Manifest> again = zv::parseManifest(zv::manifestText(*read), error);
  if (!again || zv::manifestText(*again) != zv::manifestText(*read)) std::abort();
  return 0;
}
