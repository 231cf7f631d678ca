// Files of the run in WorkDir. WorkDir is the video's directory as the input
// choice leaves it, with its closing slash; a WorkDir set without one (a
// test, a preset) must name the same files.
#pragma once

#include <string>

namespace zv {

inline std::string workDirFile(const std::string& workDir, const std::string& name) {
  if (workDir.empty() || workDir.back() == '/') return workDir + name;
  return workDir + "/" + name;
}

}  // namespace zv
