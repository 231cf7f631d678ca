#include <dlfcn.h>

#include <filesystem>

#include "run_module.h"

namespace zv {

namespace fs = std::filesystem;

// Finds the run module beside the program, or in the directory under it where the installation
// puts it, and returns the address of one named entry, with the reason in `error` when that fails.
void* loadRunModuleEntry(const char* entry, std::string& error) {
  std::error_code ec;
  const fs::path programDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  for (const fs::path& dir : {programDir, programDir / ZV_RUN_MODULE_DIR}) {
    const fs::path file = (dir / kRunModuleFile).lexically_normal();
    // The first directory that holds the file decides: a load or lookup failure there ends the
    // search instead of trying the next directory.
    if (!fs::is_regular_file(file, ec)) continue;
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      error = dlerror();
      return nullptr;
    }
    if (void* function = dlsym(module, entry)) return function;
    error = file.string() + " has no entry " + entry;
    return nullptr;
  }
  error = std::string(kRunModuleFile) + " is neither beside " + programDir.string() +
          "/zelkova nor in " + (programDir / ZV_RUN_MODULE_DIR).lexically_normal().string();
  return nullptr;
}

}  // namespace zv
