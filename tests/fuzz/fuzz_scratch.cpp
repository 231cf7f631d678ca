/*
 * Makes one scratch directory per process on first use, aborting if mkdtemp fails, and writes each
 * fuzz input into it as a truncated binary file under the caller's name.
 */
#include "fuzz_scratch.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace zv::fuzz {

const std::string& scratchDir() {
  static const std::string dir = [] {
    // mkdtemp replaces the six X's in place, so this string becomes the directory's path.
    std::string pattern = "/tmp/zv_fuzz_XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern + "/";
  }();
  return dir;
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = scratchDir() + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace zv::fuzz
