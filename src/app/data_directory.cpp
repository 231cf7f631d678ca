/*
 * Finds the directory that holds the program's data and makes it the working directory at
 * start-up. findDataDirectory picks the first of three candidate directories that holds the
 * English start bitmap. enterDataDirectory then decides whether that directory may be written, and
 * usableDataDirectory either keeps it or switches to a per-user copy under the XDG data home
 * before the process changes into it.
 */
#include "app/data_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "panels/start_layout.h"

namespace zv {

namespace fs = std::filesystem;

namespace {

// The English start bitmap marks a data directory. The error_code form turns a missing or
// unreadable path into false instead of an exception.
bool holdsStartBitmap(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / kStartBitmapEnglish, ec);
}

// XDG_DATA_HOME is used when it is set and non-empty, else HOME/.local/share. With neither, the
// result is empty and no user copy can be made.
fs::path userDataHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share";
  return {};
}

}  // namespace

fs::path findDataDirectory(const fs::path& currentDir, const fs::path& programDir) {
  // The current directory is tried first, so the directory the program is started in wins.
  // lexically_normal turns bin/../share into share.
  for (const fs::path& dir :
       {currentDir, programDir / "../share" / kDataDirectoryName, programDir / "data"})
    if (holdsStartBitmap(dir)) return dir.lexically_normal();
  return {};
}

fs::path usableDataDirectory(const fs::path& dataDir, bool writable, const fs::path& userDir) {
  if (writable || userDir.empty()) return writable ? dataDir : fs::path();
  // An earlier copy that already holds the start bitmap is reused as it is, without copying again.
  if (holdsStartBitmap(userDir)) return userDir;
  std::error_code ec;
  fs::create_directories(userDir, ec);
  // skip_existing keeps files already in the user copy; any copy error gives an empty result.
  fs::copy(dataDir, userDir, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
  if (ec) {
    std::cout << "cannot copy the data directory " << dataDir << " to " << userDir << ": "
              << ec.message() << std::endl;
    return {};
  }
  return userDir;
}

void enterDataDirectory() {
  std::error_code ec;
  const fs::path current = fs::current_path(ec);
  const fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path();
  const fs::path found = findDataDirectory(current, program);
  if (found.empty()) {
    std::cout << "no data directory: neither " << current << " nor the directories beside "
              << program << " hold " << kStartBitmapEnglish << std::endl;
    return;
  }
  // The installed data directory belongs to the package manager: it is
  // copied for the user even where it is writable (for root), so that
  // removing the package leaves nothing of the program's own writing there.
  const bool installed = found == (program / "../share" / kDataDirectoryName).lexically_normal();
  // Both sides of the installed test use the same normal form, so the prefix path compares equal
  // to the found one.
  const bool writable = !installed && access(found.c_str(), W_OK) == 0;
  const fs::path home = userDataHome();
  const fs::path dir =
      usableDataDirectory(found, writable, home.empty() ? home : home / kDataDirectoryName);
  if (dir.empty() || dir == current) return;
  fs::current_path(dir, ec);
  if (ec)
    std::cout << "cannot enter the data directory " << dir << ": " << ec.message() << std::endl;
}

}  // namespace zv
