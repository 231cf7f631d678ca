// The files of a run in its folder, as the folder's manifest (".zelkova-run",
// see run_manifest.h) records them. A run claims every name it may write
// before it writes anything, records what it wrote when it ends, and removes
// only files that a record still fits. A file the manifest does not list is
// the user's: no run removes it, and a run that would write over it is told
// so before anything is touched. Names may be series patterns of the table of
// run file names ("im[0-9]*.jpg").
#pragma once

#include <string>
#include <vector>

#include "media/run_manifest.h"

namespace zv {

enum class FileOwner {
  kAbsent,   // no such file
  kProgram,  // a run of this program wrote it and it is as the run left it
  kUser,     // anything else: also a link, a folder, a device
};

// The manifest of `dir`: empty when there is none; nothing with `error` set
// when the file is there but cannot be read as a manifest.
// `fileName` is `nameOrPattern`, or one of the files a series pattern stands for.
bool nameMatches(const std::string& nameOrPattern, const std::string& fileName);

std::optional<Manifest> readManifest(const std::string& dir, std::string& error);

FileOwner ownerOf(const std::string& dir, const std::string& fileName, const Manifest& manifest);

// The files in `dir` of the user's that a run writing `names` would replace,
// by name; a manifest that cannot be read counts among them.
std::vector<std::string> filesInTheWay(const std::string& dir,
                                       const std::vector<std::string>& names);

// Records that a run is about to write `names`. False when the manifest
// cannot be written (the run must then write nothing). A claim covers the
// files of its names modified after it, less a margin for coarse file times:
// claim only once filesInTheWay is empty or the user agreed to write over
// what it named.
bool claimRunFiles(const std::string& dir, const std::vector<std::string>& names);

// Records the size and time of every claimed file the run wrote; claims of
// files it did not write go.
bool sealRunFiles(const std::string& dir);

// Removes the program's own files in `dir` whose names match one of
// `patterns`, except the files `keep` names (the run's inputs). Returns how
// many were removed.
int removeRunFiles(const std::string& dir, const std::vector<std::string>& patterns,
                   const std::vector<std::string>& keep = {});

// One run at a time writes into a folder: the lock lasts as long as this
// value, and ends with the process however it ends.
class RunFolderLock {
 public:
  explicit RunFolderLock(const std::string& dir);
  ~RunFolderLock();
  RunFolderLock(const RunFolderLock&) = delete;
  RunFolderLock& operator=(const RunFolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace zv
