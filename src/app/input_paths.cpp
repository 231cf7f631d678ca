/*
 * Both functions split a path at the last '/' or '.' found searching from its end; no other
 * character separates.
 */
#include "app/input_paths.h"

namespace zv {

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string extensionOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(dot + 1);
}

}  // namespace zv
