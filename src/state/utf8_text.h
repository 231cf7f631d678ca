// File names on Linux are bytes; the plan file (TOML) and the report (JSON)
// must be UTF-8. A name that is not UTF-8 is written with each byte that does
// not fit replaced by U+FFFD, so that the file stays readable; the run itself
// still uses the name as it is.
#pragma once

#include <string>

namespace zv {

std::string validUtf8(const std::string& text);

}  // namespace zv
