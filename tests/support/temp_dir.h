// A fresh directory under the system's temporary directory, removed with its
// contents when the fixture goes out of scope.
#pragma once

#include <string>

namespace zv::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory with a trailing '/', as WorkDir holds it.
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + name; }
  void touch(const std::string& name, const std::string& content = "x") const;
  bool exists(const std::string& name) const;
  std::string read(const std::string& name) const;

 private:
  std::string path_;
};

// Runs a block with the process's current directory set to dir.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::string& dir);
  ~ScopedCurrentDir();

 private:
  std::string previous_;
};

}  // namespace zv::test
