// The byte layout of a RIFF AVI file with one video stream:
//
//   RIFF 'AVI '
//     LIST 'hdrl'  avih (main header)  [LIST 'strl'  strh (stream header)  strf (bitmap format)]
//     LIST 'movi'  one chunk per frame: '00db' uncompressed bitmap bits, '00dc' compressed frame
//     idx1         one entry per frame: chunk id, key-frame flag, offset from 'movi', size
//
// All numbers little-endian; every chunk starts on an even offset. The
// header block (everything up to the first frame chunk) keeps its size once
// the stream format is known, so the writer can rewrite it in place when it
// closes the file.
#pragma once

#include <cstdint>
#include <vector>

#include "media/dib_bitmap.h"

namespace zv {

constexpr uint32_t fourcc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
         static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

inline constexpr uint32_t kHandlerUncompressed = fourcc('D', 'I', 'B', ' ');
inline constexpr uint32_t kHandlerMotionJpeg = fourcc('M', 'J', 'P', 'G');
inline constexpr uint32_t kChunkUncompressed = fourcc('0', '0', 'd', 'b');
inline constexpr uint32_t kChunkCompressed = fourcc('0', '0', 'd', 'c');
inline constexpr uint32_t kIndexKeyFrame = 0x10;  // every frame stands alone
inline constexpr uint32_t kMainHasIndex = 0x10;

// What the headers of the file say.
struct AviLayout {
  bool hasStream = false;
  uint32_t handler = 0;  // stream handler: kHandlerUncompressed or kHandlerMotionJpeg
  BitmapInfoHeader format;
  std::vector<uint32_t> colors;  // color table following the format
  uint32_t scale = 1;            // a frame lasts scale / rate seconds
  uint32_t rate = 1000;
  uint32_t frames = 0;
  uint32_t suggestedBufferSize = 0;
  uint32_t largestFrameBytes = 0;
  uint64_t moviBytes = 0;   // the frame chunks, headers and padding included
  uint64_t indexBytes = 0;  // the idx1 chunk with its header, 0 before it is written
};

struct AviIndexEntry {
  uint32_t chunkId = 0;
  uint32_t flags = kIndexKeyFrame;
  uint32_t offset = 0;  // of the chunk header, counted from the 'movi' type field
  uint32_t size = 0;    // of the data, without header and padding
};

// Everything before the first frame chunk, ending with the header of the
// 'movi' list.
std::vector<uint8_t> aviHeaderBlock(const AviLayout& layout);
// The header and the padding of a frame chunk of `size` bytes of data.
std::vector<uint8_t> aviChunkHeader(uint32_t chunkId, uint32_t size);
inline uint64_t aviChunkBytes(uint32_t size) {
  return 8 + size + (size & 1);
}
// The idx1 chunk.
std::vector<uint8_t> aviIndexChunk(const std::vector<AviIndexEntry>& entries);

}  // namespace zv
