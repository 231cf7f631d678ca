/*
 * Reads and writes the text of a run manifest. parseManifest checks the first line, then hands
 * each non-empty line to parseRecord, which splits off the kind, reads its numbers with takeNumber
 * and stores them in the entry that Manifest::entry finds or adds for the name. manifestText
 * writes the entries back in the order their names first appeared, with a claim line before a
 * wrote line for each.
 */
#include "media/run_manifest.h"

#include <charconv>
#include <sstream>

namespace zv {

namespace {

constexpr char kFirstLine[] = "zelkova-run 1";

// The next space-separated field of `line` from `at`, as a number.
template <typename Number>
bool takeNumber(const std::string& line, std::size_t& at, Number& value) {
  // The field runs to the next space. Without a space (a name must follow), or with two spaces in
  // a row, this gives false. from_chars must use every character, so "12a", or "-3" for an
  // unsigned size, fails. E.g. "claim 123 a.jpg" read from 6 gives 123 and leaves `at` at 10.
  const std::size_t end = line.find(' ', at);
  if (end == std::string::npos || end == at) return false;
  const auto [ptr, ec] = std::from_chars(line.data() + at, line.data() + end, value);
  if (ec != std::errc() || ptr != line.data() + end) return false;
  at = end + 1;
  return true;
}

bool parseRecord(const std::string& line, Manifest& manifest) {
  std::size_t at = line.find(' ');
  if (at == std::string::npos) return false;
  // `at++` leaves `at` on the first character after the kind's space.
  const std::string kind = line.substr(0, at++);
  if (kind == "claim") {
    std::int64_t claimed = 0;
    if (!takeNumber(line, at, claimed)) return false;
    const std::string name = line.substr(at);
    if (!isManifestName(name)) return false;
    // A repeated claim for a name overwrites the earlier claim and leaves that entry's wrote
    // record as it was.
    manifest.entry(name).claimedNs = claimed;
    return true;
  }
  if (kind == "wrote") {
    FileMark mark;
    if (!takeNumber(line, at, mark.size) || !takeNumber(line, at, mark.modifiedNs)) return false;
    const std::string name = line.substr(at);
    if (!isManifestName(name)) return false;
    manifest.entry(name).written = mark;
    return true;
  }
  return false;
}

}  // namespace

ManifestEntry* Manifest::find(const std::string& name) {
  for (ManifestEntry& e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

const ManifestEntry* Manifest::find(const std::string& name) const {
  for (const ManifestEntry& e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

ManifestEntry& Manifest::entry(const std::string& name) {
  if (ManifestEntry* found = find(name)) return *found;
  entries.push_back({name, std::nullopt, std::nullopt});
  return entries.back();
}

bool isManifestName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\n\r") == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<Manifest> parseManifest(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kFirstLine) {
    error = "not a run manifest (its first line is not \"" + std::string(kFirstLine) + "\")";
    return std::nullopt;
  }
  Manifest manifest;
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    if (!parseRecord(line, manifest)) {
      error = "line " + std::to_string(number) + " is not a record of the manifest";
      return std::nullopt;
    }
  }
  return manifest;
}

std::string manifestText(const Manifest& manifest) {
  std::string text = std::string(kFirstLine) + "\n";
  for (const ManifestEntry& e : manifest.entries) {
    if (e.claimedNs) text += "claim " + std::to_string(*e.claimedNs) + " " + e.name + "\n";
    if (e.written)
      text += "wrote " + std::to_string(e.written->size) + " " +
              std::to_string(e.written->modifiedNs) + " " + e.name + "\n";
  }
  return text;
}

}  // namespace zv
