// The data directory the program runs in (start bitmaps, panel bitmaps, help
// documents, click sounds): it becomes the current directory at start-up, and
// the run writes into it (the language file, the panel bitmaps it restores).
#pragma once

#include <filesystem>
#include <string>

namespace zv {

inline constexpr const char* kDataDirectoryName = "zelkova-vovudi";

// The current directory when it holds the start bitmap; else beside the
// program: <prefix>/share/zelkova-vovudi for an installed program, or "data"
// next to it in the build tree. Empty when none holds the start bitmap.
std::filesystem::path findDataDirectory(const std::filesystem::path& currentDir,
                                        const std::filesystem::path& programDir);

// A data directory the user cannot write to (an installed one) is copied once
// into userDir, and the copy is used from then on; a writable one is used as
// it is. Empty when the copy cannot be made.
std::filesystem::path usableDataDirectory(const std::filesystem::path& dataDir, bool writable,
                                          const std::filesystem::path& userDir);

// Finds the data directory of this program and makes it the current
// directory; the console says when there is none or it cannot be entered.
void enterDataDirectory();

}  // namespace zv
