#include <fnmatch.h>

#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace zv {

namespace fs = std::filesystem;

int Platform::deleteMatching(const std::string& dir, const std::string& pattern) {
  // An empty directory would address the root of the file system.
  if (dir.empty() || pattern.empty()) return -1;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return 0;
  int deleted = 0;
  for (const auto& entry : it) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
    if (fs::remove(entry.path(), ec)) ++deleted;
  }
  return deleted;
}

bool Platform::deleteFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::remove(path, ec);
}

}  // namespace zv
