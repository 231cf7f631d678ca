// The byte layout of an OpenDML (AVI 2.0) file with one video stream:
//
//   RIFF 'AVI '
//     LIST 'hdrl'  avih (main header)
//                  [LIST 'strl'  strh (stream header)  strf (bitmap format)  indx (super index)]
//                  LIST 'odml'  dmlh (the frames of the whole file)
//     LIST 'movi'  one chunk per frame: '00db' uncompressed bitmap bits, '00dc' compressed frame;
//                  ix00 (standard index of this part's frames)
//     idx1         one entry per frame of this first part: chunk id, key-frame flag, offset
//                  from 'movi', size
//   RIFF 'AVIX'    as many further parts as the frames need, each
//     LIST 'movi'  frame chunks, then the part's ix00
//
// Players that know no OpenDML read the first part through idx1; the others
// find every part through the super index. All numbers little-endian; every
// chunk starts on an even offset. The header block (everything up to the
// first frame chunk) keeps its size once the stream format is known, since
// the super index has room for a fixed number of parts, so the writer can
// rewrite it in place when it closes the file.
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
inline constexpr uint32_t kSuperIndexEntries = 256;  // RIFF parts the super index can list

// One entry of the super index: where a part's standard index lies.
struct AviSuperIndexEntry {
  uint64_t offset = 0;    // of the ix00 chunk header in the file
  uint32_t size = 0;      // of the ix00 chunk, header included
  uint32_t duration = 0;  // frames the part holds
};

// What the headers of the file say.
struct AviLayout {
  bool hasStream = false;
  uint32_t handler = 0;  // stream handler: kHandlerUncompressed or kHandlerMotionJpeg
  BitmapInfoHeader format;
  std::vector<uint32_t> colors;  // color table following the format
  uint32_t scale = 1;            // a frame lasts scale / rate seconds
  uint32_t rate = 1000;
  uint32_t frames = 0;       // in the first RIFF part, the ones idx1 lists
  uint32_t totalFrames = 0;  // in the whole file
  uint32_t suggestedBufferSize = 0;
  uint32_t largestFrameBytes = 0;
  uint64_t moviBytes = 0;   // the first part's frame chunks and ix00, headers and padding included
  uint64_t indexBytes = 0;  // the idx1 chunk with its header, 0 before it is written
  std::vector<AviSuperIndexEntry> superIndex;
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
inline uint64_t aviIndexChunkBytes(size_t entries) {
  return 8 + 16 * static_cast<uint64_t>(entries);
}

// One entry of a standard index: a frame chunk's data, counted from the base.
struct AviStandardIndexEntry {
  uint32_t offset = 0;  // of the chunk data (after its header) from the base offset
  uint32_t size = 0;    // of the data; every frame is a key frame
};
// The ix00 chunk of one RIFF part; `base` is the file offset of the part's
// 'movi' list.
std::vector<uint8_t> aviStandardIndexChunk(uint32_t chunkId, uint64_t base,
                                           const std::vector<AviStandardIndexEntry>& entries);
inline uint64_t aviStandardIndexChunkBytes(size_t entries) {
  return 8 + 24 + 8 * static_cast<uint64_t>(entries);
}
// The header of a further RIFF part and of its 'movi' list, with their sizes.
std::vector<uint8_t> aviExtensionHeader(uint64_t riffBytes, uint64_t moviListBytes);
inline constexpr uint64_t kAviExtensionHeaderBytes = 24;

}  // namespace zv
