// A scratch directory for one fuzzing process: the harnesses write each input
// as the file its reader expects and call the reader on that file, as the
// program does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zv::fuzz {

// The process's scratch directory, made on first use, with a closing slash.
const std::string& scratchDir();

// Writes the bytes as a file of the scratch directory; returns its path.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);

}  // namespace zv::fuzz
