// Whether a written AVI file holds all that its headers announce. A writer
// that met a full disk may close its file without a word (the image
// library's writer reports nothing); its RIFF chunks then announce more bytes
// than the file has.
#pragma once

#include <string>

namespace zv {

// True when the file is a chain of RIFF chunks ("AVI ", then "AVIX" for the
// parts of a large file) that ends exactly at the end of the file.
bool aviFileComplete(const std::string& path);

}  // namespace zv
