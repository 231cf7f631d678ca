/*
 * Parses an AVI file straight from its bytes into a ParsedAvi. parseAviFile loads the whole file
 * and follows the chain of RIFF parts. walk goes into each LIST, hands the known chunk ids to the
 * readers that fill the header, format and index fields, and collects any other chunk inside a
 * 'movi' list as a frame. Every read goes through u32, u16 or tag, which give 0 or "" past the
 * end, so truncated data yields zeros. ffprobeSummary runs ffprobe through a shell pipe and
 * returns its output joined with its error text.
 */
#include "support/avi_file_reader.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace zv::test {

namespace {

// Little-endian; the top byte is cast to uint32_t before the shift by 24, so a byte of 0x80 or
// more does not land in an int's sign bit. Bytes 01 02 00 00 give 0x0201 = 513.
uint32_t u32(const std::vector<uint8_t>& b, uint64_t at) {
  if (at + 4 > b.size()) return 0;
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t u16(const std::vector<uint8_t>& b, uint64_t at) {
  if (at + 2 > b.size()) return 0;
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

std::string tag(const std::vector<uint8_t>& b, uint64_t at) {
  if (at + 4 > b.size()) return "";
  return std::string(b.begin() + at, b.begin() + at + 4);
}

// Fields sit at fixed offsets from the start of the avih data; the words at 4, 8, 20 and 28 are
// not kept.
void readMainHeader(const std::vector<uint8_t>& b, uint64_t at, ParsedAvi& avi) {
  avi.microSecPerFrame = u32(b, at);
  avi.mainFlags = u32(b, at + 12);
  avi.totalFrames = u32(b, at + 16);
  avi.streams = u32(b, at + 24);
  avi.width = u32(b, at + 32);
  avi.height = u32(b, at + 36);
}

void readStreamHeader(const std::vector<uint8_t>& b, uint64_t at, ParsedAvi& avi) {
  avi.streamType = tag(b, at);
  avi.handler = tag(b, at + 4);
  avi.scale = u32(b, at + 20);
  avi.rate = u32(b, at + 24);
  avi.length = u32(b, at + 32);
  avi.suggestedBufferSize = u32(b, at + 36);
}

// A zero compression word is stored as "" rather than four NUL characters.
void readFormat(const std::vector<uint8_t>& b, uint64_t at, uint32_t size, ParsedAvi& avi) {
  avi.formatWidth = static_cast<int32_t>(u32(b, at + 4));
  avi.formatHeight = static_cast<int32_t>(u32(b, at + 8));
  avi.bitCount = u16(b, at + 14);
  avi.compression = u32(b, at + 16) == 0 ? "" : tag(b, at + 16);
  avi.sizeImage = u32(b, at + 20);
  avi.colorsUsed = u32(b, at + 32);
  // The palette length comes from the chunk size, not from colorsUsed: a size of 40 + 256 * 4 =
  // 1064 gives 256 colours, and a size of 40 gives none.
  for (uint64_t c = at + 40; c + 4 <= at + size; c += 4) avi.colors.push_back(u32(b, c));
}

// hasIndex is set even when the chunk holds no entry; a trailing partial 16-byte entry is dropped.
void readIndex(const std::vector<uint8_t>& b, uint64_t at, uint32_t size, ParsedAvi& avi) {
  avi.hasIndex = true;
  for (uint64_t e = at; e + 16 <= at + size; e += 16)
    avi.index.push_back({tag(b, e), u32(b, e + 4), u32(b, e + 8), u32(b, e + 12)});
}

uint64_t u64(const std::vector<uint8_t>& b, uint64_t at) {
  return u32(b, at) | static_cast<uint64_t>(u32(b, at + 4)) << 32;
}

// Entries start 24 bytes in, 16 bytes each (64-bit offset, size, duration), and stop at the 'used'
// count or the end of the file, whichever comes first.
void readSuperIndex(const std::vector<uint8_t>& b, uint64_t at, ParsedAvi& avi) {
  const uint32_t used = u32(b, at + 4);
  avi.superIndexChunkId = tag(b, at + 8);
  for (uint64_t e = at + 24, i = 0; i < used && e + 16 <= b.size(); ++i, e += 16)
    avi.superIndex.push_back({u64(b, e), u32(b, e + 8), u32(b, e + 12)});
}

// Records the chunk header's offset, 8 bytes before its data. Entries are 8 bytes each and are
// relative to the 64-bit base: base 1000 and an entry offset of 8 give dataOffset 1008.
void readStandardIndex(const std::vector<uint8_t>& b, uint64_t at, ParsedAvi& avi) {
  avi.standardIndexOffsets.push_back(at - 8);
  const uint32_t used = u32(b, at + 4);
  const uint64_t base = u64(b, at + 12);
  for (uint64_t e = at + 24, i = 0; i < used && e + 8 <= b.size(); ++i, e += 8)
    avi.standardEntries.push_back({base + u32(b, e), u32(b, e + 4)});
}

// Walks the chunks between begin and end; lists are entered.
void walk(const std::vector<uint8_t>& b, uint64_t begin, uint64_t end, const std::string& list,
          ParsedAvi& avi) {
  uint64_t at = begin;
  while (at + 8 <= end) {
    const std::string id = tag(b, at);
    const uint32_t size = u32(b, at + 4);
    const uint64_t data = at + 8;
    // A chunk too long for its list ends only this level of the walk; the enclosing level carries
    // on after the whole list.
    if (data + size > end) {
      avi.problem = "chunk '" + id + "' runs past its list";
      return;
    }
    if (id == "LIST") {
      const std::string type = tag(b, data);
      // Only the first 'movi' list is recorded, so later AVIX parts keep it; 0 can mean unset
      // because a list's data never starts at offset 0.
      if (type == "movi" && avi.moviTypeOffset == 0) avi.moviTypeOffset = data;
      walk(b, data + 4, data + size, type, avi);
    } else if (id == "avih") {
      readMainHeader(b, data, avi);
    } else if (id == "strh") {
      readStreamHeader(b, data, avi);
    } else if (id == "strf") {
      readFormat(b, data, size, avi);
    } else if (id == "idx1") {
      readIndex(b, data, size, avi);
    } else if (id == "indx") {
      readSuperIndex(b, data, avi);
    } else if (id == "dmlh") {
      avi.hasOdml = true;
      avi.odmlTotalFrames = u32(b, data);
    } else if (id.rfind("ix", 0) == 0) {
      readStandardIndex(b, data, avi);
    } else if (list == "movi") {
      avi.frames.push_back(
          {id, at, std::vector<uint8_t>(b.begin() + data, b.begin() + data + size)});
    }
    // Chunks are padded to even length: size 5 puts the next chunk at data + 6.
    at = data + size + (size & 1);
  }
}

}  // namespace

ParsedAvi parseAviFile(const std::string& path) {
  ParsedAvi avi;
  std::ifstream in(path, std::ios::binary);
  // A missing file gives no bytes, so the loop below never runs and the result is invalid with no
  // parts.
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  uint64_t at = 0;
  // Only the first part may be 'AVI '; each later part must be 'AVIX'.
  while (at + 12 <= b.size() && tag(b, at) == "RIFF" &&
         tag(b, at + 8) == (at == 0 ? "AVI " : "AVIX")) {
    // A part ends 8 header bytes plus its declared size after its start; one that runs past the
    // file stops the chain.
    const uint64_t end = at + 8 + u32(b, at + 4);
    if (end > b.size()) break;
    walk(b, at + 12, end, "", avi);
    ++avi.riffParts;
    at = end + (end & 1);
  }
  // Trailing bytes after the last part, or a part cut short, leave at short of the file size and
  // make the file invalid.
  avi.riffValid = avi.riffParts > 0 && at == b.size();
  if (!avi.riffValid) avi.problem = "no chain of RIFF AVI parts of the file's size";
  return avi;
}

std::string ffprobeSummary(const std::string& path) {
  // ffprobe's stderr goes to this side file; it is read back and then deleted.
  const std::string errors = path + ".ffprobe.err";
  const std::string command =
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
      "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of csv=p=0 '" +
      path + "' 2>'" + errors + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pclose(pipe);
  // Exit code 127 means the shell could not find ffprobe. Any other exit code still returns the
  // output, so ffprobe's complaints reach the caller after the '|'.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return "";
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  std::ifstream err(errors);
  std::string errText((std::istreambuf_iterator<char>(err)), {});
  std::remove(errors.c_str());
  return out + "|" + errText;
}

}  // namespace zv::test
