// Reads an AVI file back chunk by chunk, independently of the writer: the
// main and stream headers, the bitmap format, the frame chunks of every
// 'movi' list of every RIFF part, the idx1 entries and the OpenDML indexes,
// each as the bytes say.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv::test {

struct ParsedChunk {
  std::string id;
  uint64_t offset = 0;  // of the chunk header in the file
  std::vector<uint8_t> data;
};

struct ParsedIndexEntry {
  std::string id;
  uint32_t flags = 0;
  uint32_t offset = 0;
  uint32_t size = 0;
};

// An entry of a standard index ix00, resolved to file offsets.
struct ParsedStandardEntry {
  uint64_t dataOffset = 0;  // base + the entry's offset: where the frame's data starts
  uint32_t size = 0;        // with the key-frame bit (the high bit clear)
};

struct ParsedSuperEntry {
  uint64_t offset = 0;
  uint32_t size = 0, duration = 0;
};

struct ParsedAvi {
  bool riffValid = false;  // 'RIFF' 'AVI ', then 'RIFF' 'AVIX' parts, ending where the file ends
  int riffParts = 0;
  std::string problem;  // what went wrong while walking the chunks
  uint32_t microSecPerFrame = 0, totalFrames = 0, streams = 0, width = 0, height = 0;
  uint32_t mainFlags = 0;
  std::string streamType, handler;
  uint32_t scale = 0, rate = 0, length = 0, suggestedBufferSize = 0;
  int32_t formatWidth = 0, formatHeight = 0;
  uint16_t bitCount = 0;
  std::string compression;  // four characters, or "" for uncompressed
  uint32_t sizeImage = 0, colorsUsed = 0;
  std::vector<uint32_t> colors;
  uint64_t moviTypeOffset = 0;  // file offset of the 'movi' list type field
  std::vector<ParsedChunk> frames;
  std::vector<ParsedIndexEntry> index;
  bool hasIndex = false;
  uint32_t odmlTotalFrames = 0;  // dmlh
  bool hasOdml = false;
  std::string superIndexChunkId;  // of the frames the super index lists
  std::vector<ParsedSuperEntry> superIndex;
  std::vector<uint64_t> standardIndexOffsets;        // the ix00 chunks found in 'movi' lists
  std::vector<ParsedStandardEntry> standardEntries;  // of every ix00, in file order
};

ParsedAvi parseAviFile(const std::string& path);

// Runs ffprobe on the file and returns what it printed for the video stream:
// "codec_name,width,height,r_frame_rate,nb_read_frames", and its error output
// after a '|'. Empty when ffprobe could not run.
std::string ffprobeSummary(const std::string& path);

}  // namespace zv::test
