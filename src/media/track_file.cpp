/*
 * Writes and reads the per-frame track file. formatTrackRow turns a row into one comma-separated
 * line, and parseTrackRow splits a line with splitFields and checks each field by its position.
 * TrackFileWriter writes the header once, then one flushed line per row. readTrackFile checks the
 * header, parses every further line and fails at the first line that is not a row. An empty field
 * reads back as no value, and no value is written as an empty field.
 */
#include "media/track_file.h"

#include <array>
#include <locale>
#include <sstream>

namespace zv {

namespace {

constexpr std::size_t kColumns = 13;
// The files written before the object column.
constexpr std::size_t kColumnsWithoutObject = 12;
constexpr const char* kHeaderWithoutObject =
    "frame,x,y,left,top,width,height,state,match_error,mask_area,scale,angle";

// Each state has its one name here; stateFromName reads through the same table, so the written and
// the read names stay in step.
const char* stateName(TrackState s) {
  switch (s) {
    case TrackState::kFound:
      return "found";
    case TrackState::kLost:
      return "lost";
    case TrackState::kHeld:
      return "held";
  }
  return "found";
}

bool stateFromName(const std::string& name, TrackState& s) {
  for (TrackState c : {TrackState::kFound, TrackState::kLost, TrackState::kHeld})
    if (name == stateName(c)) {
      s = c;
      return true;
    }
  return false;
}

template <typename T>
std::string optionalText(const std::optional<T>& v) {
  if (!v) return "";
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // Nine significant digits, in the C locale, so a decimal comma never splits a field.
  out.precision(9);
  out << *v;
  return out.str();
}

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) fields.push_back(field);
  // getline yields no field after a final comma, so "1,2," would give two fields without this
  // step; with it there are three, the last empty. An empty line gives none.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// The whole field as a number of type T; false when anything else is in it.
template <typename T>
bool number(const std::string& field, T& value) {
  std::istringstream in(field);
  in.imbue(std::locale::classic());
  in >> value;
  // >> skips whitespace before the number, but anything after it, a space included, leaves peek
  // short of the end and fails: "3.5" read into an int gives 3 and then stops at '.'.
  return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

template <typename T>
bool optionalNumber(const std::string& field, std::optional<T>& value) {
  value.reset();
  if (field.empty()) return true;
  T v{};
  if (!number(field, v)) return false;
  value = v;
  return true;
}

}  // namespace

std::string trackHeader() {
  return std::string(kHeaderWithoutObject) + ",object";
}

std::string formatTrackRow(const TrackRow& r) {
  std::ostringstream out;
  out << r.frame << ',' << r.reported.x << ',' << r.reported.y << ',' << r.object.x << ','
      << r.object.y << ',' << r.object.width << ',' << r.object.height << ',' << stateName(r.state)
      << ',' << optionalText(r.matchError) << ',' << optionalText(r.maskArea) << ','
      << optionalText(r.scale) << ',' << optionalText(r.angleDegrees) << ',' << r.objectNumber;
  return out.str();
}

bool parseTrackRow(const std::string& line, TrackRow& r, std::string& error) {
  const std::vector<std::string> f = splitFields(line);
  if (f.size() != kColumns && f.size() != kColumnsWithoutObject) {
    error = "expected " + std::to_string(kColumns) + " fields (" +
            std::to_string(kColumnsWithoutObject) + " without the object column), found " +
            std::to_string(f.size());
    return false;
  }
  // Reset first, so that a line of 12 fields reads as object 0 whatever the row held before.
  r.objectNumber = 0;
  if (f.size() == kColumns && (!number(f[12], r.objectNumber) || r.objectNumber < 0)) {
    error = "field 13 is not an object number: \"" + f[12] + "\"";
    return false;
  }
  const std::array<int*, 7> integers{&r.frame,    &r.reported.x,   &r.reported.y,   &r.object.x,
                                     &r.object.y, &r.object.width, &r.object.height};
  for (std::size_t i = 0; i < integers.size(); ++i)
    if (!number(f[i], *integers[i])) {
      error = "field " + std::to_string(i + 1) + " is not a whole number: \"" + f[i] + "\"";
      return false;
    }
  if (!stateFromName(f[7], r.state)) {
    error = "unknown state \"" + f[7] + "\" (found, lost or held)";
    return false;
  }
  // An empty field leaves the value unset. maskArea is read as a whole number, so "12.5" in field
  // 10 fails there.
  if (!optionalNumber(f[8], r.matchError) || !optionalNumber(f[9], r.maskArea) ||
      !optionalNumber(f[10], r.scale) || !optionalNumber(f[11], r.angleDegrees)) {
    error = "a measured value is not a number";
    return false;
  }
  return true;
}

bool TrackFileWriter::open(const std::string& path) {
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) return false;
  out_ << trackHeader() << '\n';
  return static_cast<bool>(out_);
}

// Each row goes to the file at once: a run that is killed leaves the rows
// of the frames it did.
void TrackFileWriter::append(const TrackRow& row) {
  if (out_.is_open()) out_ << formatTrackRow(row) << '\n' << std::flush;
}

std::optional<std::vector<TrackRow>> readTrackFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be opened";
    return std::nullopt;
  }
  std::string line;
  // Both headers are accepted, so a 12-column file without the object column reads as well.
  if (!std::getline(in, line) || (line != trackHeader() && line != kHeaderWithoutObject)) {
    error = path + ": the first line is not the track header";
    return std::nullopt;
  }
  std::vector<TrackRow> rows;
  for (int number = 2; std::getline(in, line); ++number) {
    TrackRow row;
    std::string why;
    if (!parseTrackRow(line, row, why)) {
      error = path + ", line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zv
