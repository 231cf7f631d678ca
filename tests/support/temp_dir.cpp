/*
 * TempDir makes a unique directory with mkdtemp when built, resolves names inside it through
 * file(), and removes it with its contents when destroyed. ScopedCurrentDir saves the current
 * directory, switches to another, and restores the saved one on destruction. Both destructors use
 * error_code overloads, so they do not throw.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zv::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "zv_test_XXXXXX").string();
  // mkdtemp replaces the six X's in place, so the string's own buffer is passed; a failure throws
  // before path_ is set.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::touch(const std::string& name, const std::string& content) const {
  // Creating parent directories first lets names such as "a/b.txt" work.
  fs::create_directories(fs::path(file(name)).parent_path());
  std::ofstream(file(name), std::ios::binary) << content;
}

bool TempDir::exists(const std::string& name) const {
  return fs::exists(file(name));
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

ScopedCurrentDir::ScopedCurrentDir(const std::string& dir)
    : previous_(fs::current_path().string()) {
  fs::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

}  // namespace zv::test
