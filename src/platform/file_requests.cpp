/*
 * Removes a file; false for an empty path, a missing file or a failed removal.
 */
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace zv {

namespace fs = std::filesystem;

bool Platform::deleteFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::remove(path, ec);
}

}  // namespace zv
