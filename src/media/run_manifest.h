// The manifest of a run folder, ".zelkova-run": the files that runs of this
// program wrote into the folder, so that a later run removes or overwrites
// only those, never a file of the user's that happens to carry a similar name.
//
// Format: UTF-8 text, lines ended by "\n". The first line is
//   zelkova-run 1
// then one record per line, its fields separated by single spaces, the name
// last (it may hold spaces, never a line end or a "/"):
//   claim CLAIMED NAME            a run is about to write NAME; CLAIMED is the
//                                 time of the claim in nanoseconds since
//                                 1970, less a margin for the coarse clock of
//                                 file times. NAME may be a series pattern
//                                 ("im[0-9]*.jpg"): every file it matches.
//   wrote SIZE MODIFIED NAME      a run closed NAME; SIZE is its length in
//                                 bytes, MODIFIED its modification time in
//                                 nanoseconds since 1970.
// A file is the program's own while a record still fits it: a "wrote" record
// whose size and time it still has, or a "claim" it was modified after (a
// run that was killed before it could record what it wrote). Later lines for
// a name replace earlier ones of the same kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv {

inline constexpr char kManifestFile[] = ".zelkova-run";

struct FileMark {
  std::uintmax_t size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileMark& other) const {
    return size == other.size && modifiedNs == other.modifiedNs;
  }
};

struct ManifestEntry {
  std::string name;
  std::optional<std::int64_t> claimedNs;  // claimed by a run not yet sealed
  std::optional<FileMark> written;        // the file as a run left it
};

struct Manifest {
  std::vector<ManifestEntry> entries;

  ManifestEntry* find(const std::string& name);
  const ManifestEntry* find(const std::string& name) const;
  ManifestEntry& entry(const std::string& name);  // found or added
};

// A name a record may hold: not empty, no "/", no line end, not "." or "..".
bool isManifestName(const std::string& name);

// The manifest in `text`, or nothing with `error` set when the text is not a
// manifest (a wrong first line, a malformed record).
std::optional<Manifest> parseManifest(const std::string& text, std::string& error);

std::string manifestText(const Manifest& manifest);

}  // namespace zv
