/*
 * Turns a RunPlan into commented TOML text and reads such text back into a RunPlan. PlanWriter and
 * PlanReader answer the same calls, one per kind of key, and visitPlan is handed one or the other.
 * The writer appends one line per key. The reader looks each key up in the table chosen by the
 * latest section call, checks its type and range, and collects every fault rather than stopping at
 * the first. readPlanText parses the text and reads it twice: a first look chooses the start plan,
 * then a full read fills that plan and refuses unknown keys.
 */
#include "plan/plan_file.h"

#include <toml++/toml.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "plan/plan_keys.h"
#include "plan/plan_limits.h"
#include "plan/plan_start.h"
#include "state/utf8_text.h"

namespace zv {

namespace {

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string quoted(const std::string& s) {
  // Builds the value as a TOML basic string; for example a"b becomes "a\"b".
  std::ostringstream out;
  out << '"';
  for (const unsigned char c : validUtf8(s)) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (c < 0x20 || c == 0x7f) {
      out << "\\u" << std::hex << std::setw(4) << std::setfill('0') << int(c) << std::dec;
    } else {
      out << c;
    }
  }
  out << '"';
  return out.str();
}

// Enough digits that reading the number back gives the same float or double,
// and always a decimal point or exponent so that TOML reads a float.
template <class T>
std::string realText(T value) {
  std::ostringstream out;
  // In the default format a whole value prints without a point, so 2.0 prints as "2", and the next
  // line makes it "2.0".
  out << std::setprecision(std::numeric_limits<T>::max_digits10) << value;
  std::string s = out.str();
  // The letter e covers exponents such as 1e+20, and n covers inf and nan, which TOML already
  // reads as floats.
  if (s.find_first_of(".en") == std::string::npos) s += ".0";
  return s;
}

// Shared by rect and rects so that a single rectangle and a list entry have the same layout.
std::string rectText(const cv::Rect& r) {
  return "{ x = " + std::to_string(r.x) + ", y = " + std::to_string(r.y) +
         ", width = " + std::to_string(r.width) + ", height = " + std::to_string(r.height) + " }";
}

// The range arguments are unnamed and ignored because only the reader checks ranges. out is public
// so that planText can write its heading before the visit.
class PlanWriter {
 public:
  std::ostringstream out;

  // Writes a blank line and the section's comment before the header, so each table stands apart in
  // the file.
  void section(const char* name, const char* comment) {
    out << "\n# " << comment << "\n[" << name << "]\n";
  }
  void flag(const char* key, bool value, const char* comment) {
    line(key, value ? "true" : "false", comment);
  }
  void integer(const char* key, int value, int, int, const char* comment) {
    line(key, std::to_string(value), comment);
  }
  // On writing, optional keys are written exactly like plain ones.
  void optionalFlag(const char* key, bool value, const char* comment) { flag(key, value, comment); }
  void optionalInteger(const char* key, int value, int least, int most, const char* comment) {
    integer(key, value, least, most, comment);
  }
  template <class T>
  void real(const char* key, T value, T, T, const char* comment) {
    line(key, realText(value), comment);
  }
  void text(const char* key, const std::string& value, const char* comment) {
    line(key, quoted(value), comment);
  }
  void code(const char* key, const std::string& value, const char* comment) {
    line(key, quoted(value), comment);
  }
  template <class E>
  void choice(const char* key, E value, const ChoiceNames<E>& names, const char* comment) {
    for (const auto& [v, name] : names)
      if (v == value) return line(key, quoted(name), comment);
    line(key, quoted("unknown"), comment);
  }
  void point(const char* key, const cv::Point& p, const char* comment) {
    line(key, "{ x = " + std::to_string(p.x) + ", y = " + std::to_string(p.y) + " }", comment);
  }
  void size(const char* key, const cv::Size& s, const char* comment) {
    line(key,
         "{ width = " + std::to_string(s.width) + ", height = " + std::to_string(s.height) + " }",
         comment);
  }
  void sizeF(const char* key, const cv::Size2f& s, const char* comment) {
    line(key, "{ width = " + realText(s.width) + ", height = " + realText(s.height) + " }",
         comment);
  }
  void rect(const char* key, const cv::Rect& r, const char* comment) {
    line(key, rectText(r), comment);
  }
  void corners(const char* key, const ClickRectangle& r, const char* comment) {
    line(key,
         "{ left = " + std::to_string(r.left) + ", top = " + std::to_string(r.top) + ", right = " +
             std::to_string(r.right) + ", bottom = " + std::to_string(r.bottom) + " }",
         comment);
  }
  // Entries are joined by commas; an empty vector is written as [].
  void rects(const char* key, const std::vector<cv::Rect>& rects, const char* comment) {
    std::string s = "[";
    for (size_t i = 0; i < rects.size(); ++i) s += (i ? ", " : "") + rectText(rects[i]);
    line(key, s + "]", comment);
  }
  void list(const char* key, const std::vector<int>& values, int, int, const char* comment) {
    std::string s = "[";
    for (size_t i = 0; i < values.size(); ++i) s += (i ? ", " : "") + std::to_string(values[i]);
    line(key, s + "]", comment);
  }

 private:
  void line(const char* key, const std::string& value, const char* comment) {
    // An empty comment writes no comment line, only the key.
    if (*comment) out << "# " << comment << "\n";
    out << key << " = " << value << "\n";
  }
};

// Describes a node's type in the words that the fault messages use; every other type is reported
// as a date or time.
const char* typeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::string:
      return "text";
    case toml::node_type::integer:
      return "a whole number";
    case toml::node_type::floating_point:
      return "a number with a decimal point";
    case toml::node_type::boolean:
      return "true or false";
    case toml::node_type::array:
      return "a list";
    case toml::node_type::table:
      return "a table";
    default:
      return "a date or time";
  }
}

// Reads the keys in the order the visit names them, and collects what is
// wrong: every fault of the file at once, each with its line and key.
class PlanReader {
 public:
  // The root starts as the current table and is recorded as visited with an empty path, so that
  // the top-level keys are also checked by refuseUnknownKeys.
  PlanReader(const toml::table& root, std::string fileName)
      : root_(root), file_(std::move(fileName)) {
    table_ = &root_;
    visited_.push_back({table_, ""});
  }

  // Public so that readFormat can add its own faults to the same list.
  std::vector<std::string> errors;

  // Walks a dotted name such as tracker.colorBox one part at a time and marks each part as seen in
  // its parent, so the subtable is not itself reported as unknown. A missing part leaves table_
  // null and every key in the section keeps its start value. A part that is not a table, such as
  // tracker = 3, reports "tracker must be a table, not a whole number". Only tables that are
  // reached are added to visited_.
  void section(const char* name, const char* /*comment*/) {
    path_ = name;
    table_ = &root_;
    std::string part, walked;
    std::istringstream parts(name);
    while (table_ && std::getline(parts, part, '.')) {
      seen_[table_].insert(part);
      const toml::node* next = table_->get(part);
      walked += (walked.empty() ? "" : ".") + part;
      if (!next) {
        table_ = nullptr;  // its keys keep their start values
      } else if (!next->is_table()) {
        fail(*next, walked + " must be a table, not " + typeName(*next));
        table_ = nullptr;
      } else {
        table_ = next->as_table();
      }
    }
    if (table_) visited_.push_back({table_, path_});
  }

  void flag(const char* key, bool& value, const char* /*comment*/) {
    if (const toml::node* n = find(key)) readFlag(*n, key, value);
  }

  void integer(const char* key, int& value, int least, int most, const char* /*comment*/) {
    if (const toml::node* n = find(key)) readInt(*n, name(key), value, least, most);
  }

  void optionalFlag(const char* key, bool& value, const char* comment) {
    flag(key, value, comment);
  }

  void optionalInteger(const char* key, int& value, int least, int most, const char* comment) {
    integer(key, value, least, most, comment);
  }

  template <class T>
  void real(const char* key, T& value, T least, T most, const char* /*comment*/) {
    if (const toml::node* n = find(key)) readReal(*n, name(key), value, least, most);
  }

  // value_exact accepts only a TOML string; a number in that place is reported, not converted.
  void text(const char* key, std::string& value, const char* /*comment*/) {
    if (const toml::node* n = find(key)) {
      if (auto s = n->value_exact<std::string>())
        value = *s;
      else
        wrongType(*n, key, "text in quotes");
    }
  }

  // size() counts bytes, so the value must be exactly four bytes long.
  void code(const char* key, std::string& value, const char* /*comment*/) {
    const toml::node* n = find(key);
    if (!n) return;
    auto s = n->value_exact<std::string>();
    if (!s)
      wrongType(*n, key, "four characters in quotes");
    else if (s->size() != 4)
      fail(*n, name(key) + " = \"" + *s + "\" is not four characters");
    else
      value = *s;
  }

  template <class E>
  void choice(const char* key, E& value, const ChoiceNames<E>& names, const char* /*comment*/) {
    // The allowed words are gathered while searching, so a word that matches nothing lists every
    // accepted word in the message.
    const toml::node* n = find(key);
    if (!n) return;
    auto s = n->value_exact<std::string>();
    if (!s) return wrongType(*n, key, "a word in quotes");
    std::string allowed;
    for (const auto& [v, word] : names) {
      if (*s == word) {
        value = v;
        return;
      }
      allowed += (allowed.empty() ? "" : ", ") + std::string(word);
    }
    fail(*n, name(key) + " = \"" + *s + "\" is not one of: " + allowed);
  }

  // The coordinates may be any int. Sizes must be at least 0 and corners at least -1; none of
  // these has an upper bound.
  void point(const char* key, cv::Point& p, const char* /*comment*/) {
    ints(key, {{"x", &p.x}, {"y", &p.y}}, kLeastInt);
  }
  void size(const char* key, cv::Size& s, const char* /*comment*/) {
    ints(key, {{"width", &s.width}, {"height", &s.height}}, 0);
  }
  void rect(const char* key, cv::Rect& r, const char* /*comment*/) {
    ints(key, {{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}}, kLeastInt);
  }
  void corners(const char* key, ClickRectangle& r, const char* /*comment*/) {
    ints(key, {{"left", &r.left}, {"top", &r.top}, {"right", &r.right}, {"bottom", &r.bottom}}, -1);
  }

  // A list of rectangles, each { x, y, width, height } of at least a pixel.
  void rects(const char* key, std::vector<cv::Rect>& rects, const char* /*comment*/) {
    // The list replaces the vector's old contents and is sized to it. An entry that is not a table
    // stays a zero rect and adds a fault named like cover.objects[2].
    const toml::node* n = find(key);
    if (!n) return;
    const toml::array* a = n->as_array();
    if (!a) return wrongType(*n, key, "a list of tables { x, y, width, height }");
    rects.assign(a->size(), cv::Rect());
    for (size_t i = 0; i < a->size(); ++i) {
      const std::string item = name(key) + "[" + std::to_string(i) + "]";
      const toml::table* t = partsTable(*a->get(i), item, {"x", "y", "width", "height"});
      if (!t) continue;
      cv::Rect& r = rects[i];
      // x and y may be any int, but each width and height must be at least 1.
      const std::tuple<const char*, int*, int> parts[] = {{"x", &r.x, kLeastInt},
                                                          {"y", &r.y, kLeastInt},
                                                          {"width", &r.width, 1},
                                                          {"height", &r.height, 1}};
      for (const auto& [part, field, least] : parts)
        if (const toml::node* v = t->get(part))
          readInt(*v, item + "." + part, *field, least, kAnyInt);
    }
  }

  // Each part must lie from 0 to 1e6, and a whole number is accepted as well.
  void sizeF(const char* key, cv::Size2f& s, const char* /*comment*/) {
    const toml::table* t = inlineTable(key, {"width", "height"});
    if (!t) return;
    const std::pair<const char*, float*> parts[] = {{"width", &s.width}, {"height", &s.height}};
    for (const auto& [part, field] : parts)
      if (const toml::node* n = t->get(part))
        readReal(*n, name(key) + "." + part, *field, 0.0f, 1e6f);
  }

  void list(const char* key, std::vector<int>& values, int least, int most,
            const char* /*comment*/) {
    // Like rects, the list replaces the old values. An element with the wrong type or out of range
    // stays 0 and adds a fault naming its index.
    const toml::node* n = find(key);
    if (!n) return;
    const toml::array* a = n->as_array();
    if (!a) return wrongType(*n, key, "a list of whole numbers");
    values.assign(a->size(), 0);
    for (size_t i = 0; i < a->size(); ++i)
      readInt(*a->get(i), name(key) + "[" + std::to_string(i) + "]", values[i], least, most);
  }

  // Keys of the visited tables that no visit asked for.
  void refuseUnknownKeys() {
    // Must run after the visit, because seen_ only fills as keys are asked for. A table the visit
    // never names, such as [foo], is reported from the root as "unknown key foo".
    for (const auto& [table, path] : visited_)
      for (const auto& [key, node] : *table)
        if (!seen_[table].count(std::string(key.str())))
          fail(node, "unknown key " + (path.empty() ? "" : path + ".") + std::string(key.str()));
  }

  // For top-level keys that the visit does not ask for, such as format.
  void markSeen(const char* key) { seen_[&root_].insert(key); }

 private:
  // The parsed table is held by reference and must outlive the reader.
  const toml::table& root_;
  std::string file_;
  std::string path_;
  // Null while the current section is missing or is not a table; find then returns nothing for
  // every key in it.
  const toml::table* table_ = nullptr;
  // Kept in visit order, so unknown keys are reported table by table in that order.
  std::vector<std::pair<const toml::table*, std::string>> visited_;
  // Keyed by table address, so each table keeps its own set of the keys asked for.
  std::map<const toml::table*, std::set<std::string>> seen_;

  std::string name(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

  std::string where(const toml::node* node) const {
    // A line of 0 means the node has no source position; the message then names only the file, as
    // in "run.toml: ".
    if (node && node->source().begin.line > 0)
      return file_ + ":" + std::to_string(node->source().begin.line) + ": ";
    return file_ + ": ";
  }
  void fail(const toml::node& node, const std::string& what) {
    errors.push_back(where(&node) + what);
  }
  // Used for faults that have no node, so the message carries no line number.
  void fail(const char*, const std::string& what) { errors.push_back(where(nullptr) + what); }

  void wrongType(const toml::node& node, const char* key, const char* wanted) {
    fail(node, name(key) + " must be " + wanted + ", not " + typeName(node));
  }

  // A key left out keeps the value the plan starts with.
  const toml::node* find(const char* key) {
    if (!table_) return nullptr;  // its table is left out, or is no table: already said
    // The key is marked as seen even when it is absent, which is harmless because
    // refuseUnknownKeys only walks keys that are present.
    seen_[table_].insert(key);
    return table_->get(key);
  }

  void readFlag(const toml::node& n, const char* key, bool& value) {
    if (auto b = n.value_exact<bool>())
      value = *b;
    else
      wrongType(n, key, "true or false");
  }

  void readInt(const toml::node& n, const std::string& key, int& value, int least, int most) {
    // Reading as int64 lets a value beyond int pass the type check and then fail the range check
    // before the narrowing cast. value_exact refuses a float such as 3.0.
    auto v = n.value_exact<int64_t>();
    if (!v) {
      fail(n, key + " must be a whole number, not " + typeName(n));
    } else if (*v < least || *v > most) {
      fail(n,
           key + " = " + std::to_string(*v) + " is out of range (" + rangeText(least, most) + ")");
    } else {
      value = static_cast<int>(*v);
    }
  }

  template <class T>
  void readReal(const toml::node& n, const std::string& key, T& value, T least, T most) {
    auto v = n.value<double>();  // a whole number is a number too
    // Booleans are refused explicitly, so only integers and floats count as numbers.
    if (!v || n.is_boolean()) {
      fail(n, key + " must be a number, not " + typeName(n));
    } else if (!(*v >= least && *v <= most)) {
      std::ostringstream s;
      s << key << " = " << *v << " is out of range (" << least << " to " << most << ")";
      fail(n, s.str());
    } else {
      value = static_cast<T>(*v);
    }
  }

  static std::string rangeText(int least, int most) {
    // kAnyInt means there is no upper bound, so a least of 1 reads "at least 1".
    if (most == kAnyInt) return "at least " + std::to_string(least);
    return std::to_string(least) + " to " + std::to_string(most);
  }

  const toml::table* inlineTable(const char* key, const std::vector<const char*>& parts) {
    const toml::node* n = find(key);
    // A missing key returns null without a fault and keeps its start value.
    return n ? partsTable(*n, name(key), parts) : nullptr;
  }

  // The node as a table of exactly these parts; `shown` names it in a fault.
  const toml::table* partsTable(const toml::node& n, const std::string& shown,
                                const std::vector<const char*>& parts) {
    // Reports every missing part and every extra key, yet still returns the table so that the
    // parts present are read. One example is "the key object.clicked.bottom is missing".
    const toml::table* t = n.as_table();
    std::string wanted = "a table {";
    for (const char* p : parts) wanted += std::string(" ") + p;
    if (!t) {
      fail(n, shown + " must be " + wanted + " }, not " + typeName(n));
      return nullptr;
    }
    for (const char* p : parts)
      if (!t->get(p)) fail(n, "the key " + shown + "." + p + " is missing");
    for (const auto& [k, v] : *t) {
      bool known = false;
      for (const char* p : parts) known = known || k.str() == p;
      if (!known) fail(v, "unknown key " + shown + "." + std::string(k.str()));
    }
    return t;
  }

  // least applies to every part, and the upper bound is kAnyInt.
  void ints(const char* key, const std::vector<std::pair<const char*, int*>>& parts, int least) {
    std::vector<const char*> names;
    for (const auto& part : parts) names.push_back(part.first);
    const toml::table* t = inlineTable(key, names);
    if (!t) return;
    for (const auto& [part, field] : parts)
      if (const toml::node* n = t->get(part))
        readInt(*n, name(key) + "." + part, *field, least, kAnyInt);
  }
};

// The layout number may be left out; the mode may not, as it chooses the
// start values of every key left out.
void readFormat(const toml::table& root, PlanReader& reader, const std::string& fileName) {
  // Marked as seen here because the visit does not ask for format.
  reader.markSeen("format");
  if (!root.get("mode"))
    reader.errors.push_back(fileName +
                            ": the key mode is missing: a plan names what the run does "
                            "(`zelkova plan --mode MODE` prints one)");
  const toml::node* n = root.get("format");
  if (!n) return;
  // value_exact refuses 1.0, so format must be the integer itself.
  auto v = n->value_exact<int64_t>();
  if (!v || *v != kPlanFileFormat)
    reader.errors.push_back(fileName + ": format must be " + std::to_string(kPlanFileFormat) +
                            ", the plan file layout this program reads");
}

}  // namespace

namespace {

std::string planText(const RunPlan& plan, const char* heading) {
  PlanWriter w;
  // The heading must end with a newline, because the fixed lines follow it directly.
  w.out << heading
        << "# `zelkova run THIS_FILE CLIP...` carries it out on clips with no display.\n"
           "# A key left out takes its start value for the mode, tracker and effect;\n"
           "# only mode is needed. Points, sizes and rectangles are in frame pixels.\n\n"
           "# the layout of this file\n"
        << "format = " << kPlanFileFormat << "\n";
  visitPlan(w, plan);
  return w.out.str();
}

}  // namespace

std::string planFileText(const RunPlan& plan) {
  return planText(plan,
                  "# A run plan of Zelkova Vovudi, written when the set-up of a run ended.\n");
}

std::string startPlanText(const RunPlan& plan) {
  return planText(plan,
                  "# A run plan of Zelkova Vovudi: every key at its start value.\n"
                  "# Set the object's rectangle here ([object] clicked) or per clip with\n"
                  "# --rect X,Y,W,H; the [input] keys are read from each clip.\n");
}

bool writePlanFile(const RunPlan& plan, const std::string& path) {
  // Binary mode writes the newlines unchanged. trunc replaces any earlier plan file.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << planFileText(plan);
  file.close();
  // close sets failbit when flushing fails, and a failed open or write has already set it, so any
  // of these returns false.
  return !file.fail();
}

PlanFileRead readPlanText(const std::string& text, const std::string& fileName) {
  PlanFileRead result;
  // Text that planTextOutOfBounds objects to is refused before it is parsed.
  if (const std::string bounds = planTextOutOfBounds(text); !bounds.empty()) {
    result.error = fileName + ": " + bounds;
    return result;
  }
  toml::table root;
  try {
    root = toml::parse(text, fileName);
  } catch (const toml::parse_error& e) {
    // Only this one parse fault is reported, with the line where it starts.
    result.error = fileName + ":" + std::to_string(e.source().begin.line) + ": " +
                   std::string(e.description());
    return result;
  }
  // A first look at the keys that choose the start values; its faults are
  // said by the reading proper.
  RunPlan chosen;
  PlanReader firstLook(root, fileName);
  visitPlan(firstLook, chosen);
  result.plan = startPlan(planStartOf(chosen));
  // A rectangle given makes the set-up count as complete unless it says not.
  const ClickRectangle& c = chosen.object.clicked;
  // For example, left 10, top 20, right 110, bottom 80 counts as complete. If the file sets
  // clickedComplete, the full read below overwrites this.
  result.plan.object.clickedComplete =
      c.left >= 0 && c.top >= 0 && c.right > c.left && c.bottom > c.top;
  // A fresh reader is needed so that the first look's seen keys and faults do not carry over.
  PlanReader reader(root, fileName);
  readFormat(root, reader, fileName);
  visitPlan(reader, result.plan);
  reader.refuseUnknownKeys();
  // All faults are joined into one text, one per line.
  for (const std::string& e : reader.errors) result.error += (result.error.empty() ? "" : "\n") + e;
  result.ok = reader.errors.empty();
  // On failure the half-filled plan is replaced by a default one.
  if (!result.ok) result.plan = RunPlan{};
  return result;
}

PlanFileRead readPlanFile(const std::string& path) {
  // The whole file is read in binary mode, so the text reaches the parser with its bytes
  // unchanged.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    PlanFileRead result;
    result.error = path + ": cannot be read";
    return result;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return readPlanText(text.str(), path);
}

}  // namespace zv
