/*
 * Keeps a manifest in the run folder that records which files the program made, so that it
 * replaces or removes only those and reports the user's files that are in its way. A file counts
 * as the program's when an entry, a name or glob pattern, matches it and either holds its exact
 * size and modification time or a claim time no later than that time. claimRunFiles stamps claims
 * before a run, sealRunFiles turns them into exact marks, and removeRunFiles deletes matching
 * program files. The manifest is rewritten through a new file and a rename.
 */
#include "media/run_folder.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "state/work_dir.h"

namespace zv {

namespace {

namespace fs = std::filesystem;

// File times come from a clock that may lag the wall clock by a tick; a
// claim dates itself this much earlier so that the files written just after
// it count as written after it.
constexpr std::int64_t kClaimMarginNs = 2'000'000'000;
// A manifest is a short list; anything far larger is not one.
constexpr std::uintmax_t kLargestManifest = 16u << 20;

// A name holding *, ? or [ is treated as a glob pattern.
bool isPattern(const std::string& name) {
  return name.find_first_of("*?[") != std::string::npos;
}

bool matches(const std::string& pattern, const std::string& name) {
  // FNM_PERIOD makes a leading dot match only a literal dot, so "*.jpg" does not match ".a.jpg".
  return fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0;
}

std::int64_t nowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The file's mark, without following a link; nothing when it is absent or
// not a regular file.
std::optional<FileMark> regularFileMark(const std::string& path, bool& exists) {
  // lstat judges a link as itself. A link or folder exists but has no mark, and ownerOf then
  // counts it as the user's.
  struct stat s {};
  exists = lstat(path.c_str(), &s) == 0;
  if (!exists || !S_ISREG(s.st_mode)) return std::nullopt;
  return FileMark{std::uintmax_t(s.st_size),
                  std::int64_t(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec};
}

bool fitsRecord(const ManifestEntry& e, const FileMark& mark) {
  // A claim made at t−2 s covers a file modified at t or later.
  return (e.written && *e.written == mark) || (e.claimedNs && mark.modifiedNs >= *e.claimedNs);
}

// The names of the regular entries of the folder.
std::vector<std::string> folderNames(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  // With an error code, a missing or unreadable folder gives an empty list instead of throwing.
  for (const auto& entry : fs::directory_iterator(dir.empty() ? "." : dir, error))
    names.push_back(entry.path().filename().string());
  return names;
}

// Every file name of the folder that `name` stands for.
std::vector<std::string> namesFor(const std::string& dir, const std::string& name) {
  // A plain name is returned whether or not such a file exists.
  if (!isPattern(name)) return {name};
  std::vector<std::string> found;
  for (const std::string& file : folderNames(dir))
    if (matches(name, file)) found.push_back(file);
  return found;
}

bool writeManifest(const std::string& dir, const Manifest& manifest) {
  const std::string path = workDirFile(dir, kManifestFile);
  const std::string next = path + ".new";
  // A link in the folder is never followed: the file is made anew.
  ::unlink(next.c_str());
  // O_EXCL and O_NOFOLLOW refuse any file or link that appeared at this name.
  const int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string text = manifestText(manifest);
  bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  // The data is synced before the rename, so the manifest that replaces the old one has its
  // content on disk.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  // The rename replaces the manifest in one step, so readers see either the old one or the new
  // one.
  if (ok && ::rename(next.c_str(), path.c_str()) == 0) return true;
  ::unlink(next.c_str());
  return false;
}

bool isKept(const fs::path& file, const std::vector<std::string>& keep) {
  std::error_code error;
  for (const std::string& input : keep)
    if (!input.empty() && fs::equivalent(file, input, error)) return true;
  return false;
}

bool matchesAny(const std::string& name, const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns)
    if (matches(pattern, name)) return true;
  return false;
}

// The concrete files the manifest may account for: its names, and the
// files of the folder its series patterns match.
std::vector<std::string> listedFiles(const std::string& dir, const Manifest& manifest) {
  std::vector<std::string> files;
  for (const ManifestEntry& e : manifest.entries)
    for (const std::string& name : namesFor(dir, e.name))
      if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
  return files;
}

void dropEntry(Manifest& manifest, const std::string& name) {
  auto& entries = manifest.entries;
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const ManifestEntry& e) { return e.name == name; }),
                entries.end());
}

}  // namespace

bool nameMatches(const std::string& nameOrPattern, const std::string& fileName) {
  return isPattern(nameOrPattern) ? matches(nameOrPattern, fileName) : nameOrPattern == fileName;
}

std::optional<Manifest> readManifest(const std::string& dir, std::string& error) {
  const std::string path = workDirFile(dir, kManifestFile);
  bool exists = false;
  const std::optional<FileMark> mark = regularFileMark(path, exists);
  // With no manifest, the folder holds no program files.
  if (!exists) return Manifest{};
  // A manifest that is not a regular file or is over 16 MiB is refused.
  if (!mark || mark->size > kLargestManifest) {
    error = path + ": not a run manifest";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::optional<Manifest> manifest = parseManifest(text.str(), error);
  if (!manifest) error = path + ": " + error;
  return manifest;
}

FileOwner ownerOf(const std::string& dir, const std::string& fileName, const Manifest& manifest) {
  bool exists = false;
  const std::optional<FileMark> mark = regularFileMark(workDirFile(dir, fileName), exists);
  if (!exists) return FileOwner::kAbsent;
  if (!mark) return FileOwner::kUser;
  for (const ManifestEntry& e : manifest.entries) {
    if (nameMatches(e.name, fileName) && fitsRecord(e, *mark)) return FileOwner::kProgram;
  }
  return FileOwner::kUser;
}

std::vector<std::string> filesInTheWay(const std::string& dir,
                                       const std::vector<std::string>& names) {
  std::string error;
  const std::optional<Manifest> manifest = readManifest(dir, error);
  // When the manifest cannot be read, the manifest itself is reported as in the way.
  if (!manifest) return {kManifestFile};
  std::vector<std::string> inTheWay;
  for (const std::string& name : names)
    for (const std::string& file : namesFor(dir, name))
      if (ownerOf(dir, file, *manifest) == FileOwner::kUser &&
          std::find(inTheWay.begin(), inTheWay.end(), file) == inTheWay.end())
        inTheWay.push_back(file);
  return inTheWay;
}

bool claimRunFiles(const std::string& dir, const std::vector<std::string>& names) {
  std::string error;
  std::optional<Manifest> manifest = readManifest(dir, error);
  if (!manifest) return false;
  // Two seconds before now, as explained at kClaimMarginNs.
  const std::int64_t claimed = nowNs() - kClaimMarginNs;
  for (const std::string& name : names) {
    // A single name the manifest cannot hold fails the whole claim before anything is written.
    if (!isManifestName(name)) return false;
    manifest->entry(name).claimedNs = claimed;
  }
  return writeManifest(dir, *manifest);
}

bool sealRunFiles(const std::string& dir) {
  std::string error;
  const std::optional<Manifest> old = readManifest(dir, error);
  if (!old) return false;
  // Starts empty: only files the program owns now get entries, with exact marks; claims and
  // patterns are dropped.
  Manifest sealed;
  for (const std::string& file : listedFiles(dir, *old)) {
    if (ownerOf(dir, file, *old) != FileOwner::kProgram) continue;
    bool exists = false;
    if (const auto mark = regularFileMark(workDirFile(dir, file), exists))
      sealed.entry(file).written = *mark;
  }
  return writeManifest(dir, sealed);
}

int removeRunFiles(const std::string& dir, const std::vector<std::string>& patterns,
                   const std::vector<std::string>& keep) {
  std::string error;
  std::optional<Manifest> manifest = readManifest(dir, error);
  if (!manifest) return 0;
  int removed = 0;
  for (const std::string& file : listedFiles(dir, *manifest)) {
    const fs::path path = workDirFile(dir, file);
    // Removes only files that match a pattern, are not a kept input and belong to the program.
    if (!matchesAny(file, patterns) || isKept(path, keep) ||
        ownerOf(dir, file, *manifest) != FileOwner::kProgram)
      continue;
    std::error_code ignored;
    if (fs::remove(path, ignored)) ++removed;
    if (!isPattern(file)) dropEntry(*manifest, file);
  }
  // The manifest is rewritten only when something was removed.
  if (removed > 0) writeManifest(dir, *manifest);
  return removed;
}

RunFolderLock::RunFolderLock(const std::string& dir) {
  // An empty folder name means the current folder.
  fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // When another holder has the lock, fd_ ends up -1 and this object does not hold the lock;
  // otherwise the lock lasts until the destructor closes fd_.
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RunFolderLock::~RunFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zv
