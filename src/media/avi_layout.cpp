/*
 * Builds the byte blocks of an OpenDML AVI file: the header block at the start, frame chunk
 * headers, the idx1 index, ix00 standard indexes, and AVIX headers for later parts. The size
 * helpers count the same bytes that the emitting functions append, so each LIST and RIFF size
 * matches its contents. The header block's length depends only on hasStream and the palette size.
 * The super index always takes its full fixed room, so the block can be built again with final
 * counts into the same space. Bytes appends every value little-endian.
 */
#include "media/avi_layout.h"

#include <algorithm>

namespace zv {

namespace {

// These are body sizes of the chunks, without their 8-byte id and size.
constexpr uint32_t kMainHeaderBytes = 56;
constexpr uint32_t kStreamHeaderBytes = 56;
constexpr uint32_t kInfoHeaderBytes = 40;
// A 24-byte index header, then 16 bytes (offset, size, duration) per entry.
constexpr uint32_t kSuperIndexBytes = 24 + 16 * kSuperIndexEntries;
constexpr uint32_t kExtendedHeaderBytes = 248;  // dmlh: the total frames, then reserved
// The index-type byte: 0 marks an index of indexes, 1 an index of chunks.
constexpr uint8_t kIndexOfIndexes = 0;
constexpr uint8_t kIndexOfChunks = 1;

class Bytes {
 public:
  void u16(uint32_t v) {
    out_.push_back(v & 0xff);
    out_.push_back((v >> 8) & 0xff);
  }
  void u8(uint32_t v) { out_.push_back(v & 0xff); }
  void u32(uint64_t v) {
    // Values above 32 bits are stored as 0xffffffff instead of being wrapped.
    const uint32_t w = static_cast<uint32_t>(std::min<uint64_t>(v, 0xffffffffu));
    for (int shift = 0; shift < 32; shift += 8) out_.push_back((w >> shift) & 0xff);
  }
  void u64(uint64_t v) {
    for (int shift = 0; shift < 64; shift += 8) out_.push_back((v >> shift) & 0xff);
  }
  void zeros(size_t n) { out_.insert(out_.end(), n, 0); }
  // A LIST or RIFF header. size counts listType and the contents, but not these first 8 bytes.
  void list(uint32_t type, uint64_t size, uint32_t listType) {
    u32(type);
    u32(size);
    u32(listType);
  }
  void chunk(uint32_t id, uint32_t size) {
    u32(id);
    u32(size);
  }
  std::vector<uint8_t>& out() { return out_; }

 private:
  std::vector<uint8_t> out_;
};

// A 40-byte bitmap header plus 4 bytes per palette colour: 256 colours give 1064.
uint32_t formatBytes(const AviLayout& l) {
  return kInfoHeaderBytes + 4 * static_cast<uint32_t>(l.colors.size());
}

// 'strl', then strh, strf and the super index, each with its own 8-byte header.
uint32_t streamListBytes(const AviLayout& l) {
  return 4 + 8 + kStreamHeaderBytes + 8 + formatBytes(l) + 8 + kSuperIndexBytes;
}

uint32_t odmlListBytes() {
  return 4 + 8 + kExtendedHeaderBytes;
}

// 'hdrl', avih with its header, the strl LIST when there is a stream, and the odml LIST.
uint32_t headerListBytes(const AviLayout& l) {
  return 4 + 8 + kMainHeaderBytes + (l.hasStream ? 8 + streamListBytes(l) : 0) + 8 +
         odmlListBytes();
}

uint32_t frameChunkId(const AviLayout& l) {
  return l.handler == kHandlerMotionJpeg ? kChunkCompressed : kChunkUncompressed;
}

void mainHeader(Bytes& b, const AviLayout& l) {
  b.chunk(fourcc('a', 'v', 'i', 'h'), kMainHeaderBytes);
  // Microseconds per frame: scale 1 and rate 25 give 40000. A zero rate writes 0 instead of
  // dividing.
  b.u32(l.rate ? 1000000ull * l.scale / l.rate : 0);  // microseconds per frame
  // Largest frame bytes times frames per second: 100000 bytes at 25/1 gives 2500000.
  b.u32(l.scale ? static_cast<uint64_t>(l.largestFrameBytes) * l.rate / l.scale : 0);
  b.u32(0);  // padding granularity
  b.u32(kMainHasIndex);
  b.u32(l.frames);
  b.u32(0);  // initial frames
  b.u32(l.hasStream ? 1 : 0);
  b.u32(l.suggestedBufferSize);
  b.u32(l.hasStream ? l.format.width : 0);
  b.u32(l.hasStream ? l.format.height : 0);
  for (int i = 0; i < 4; ++i) b.u32(0);
}

void streamHeader(Bytes& b, const AviLayout& l) {
  b.chunk(fourcc('s', 't', 'r', 'h'), kStreamHeaderBytes);
  b.u32(fourcc('v', 'i', 'd', 's'));
  b.u32(l.handler);
  b.u32(0);  // flags
  b.u16(0);  // priority
  b.u16(0);  // language
  b.u32(0);  // initial frames
  b.u32(l.scale);
  b.u32(l.rate);
  b.u32(0);  // start
  b.u32(l.totalFrames);
  b.u32(l.suggestedBufferSize);
  b.u32(0xffffffffu);  // quality: the coder's default
  b.u32(0);            // sample size: frames vary in size
  b.u16(0);            // frame rectangle left, top, right, bottom
  b.u16(0);
  b.u16(l.format.width);
  b.u16(l.format.height);
}

void streamFormat(Bytes& b, const AviLayout& l) {
  const BitmapInfoHeader& f = l.format;
  b.chunk(fourcc('s', 't', 'r', 'f'), formatBytes(l));
  b.u32(kInfoHeaderBytes);
  b.u32(static_cast<uint32_t>(f.width));
  b.u32(static_cast<uint32_t>(f.height));
  b.u16(f.planes);
  b.u16(f.bitCount);
  b.u32(f.compression);
  b.u32(f.sizeImage);
  b.u32(static_cast<uint32_t>(f.xPelsPerMeter));
  b.u32(static_cast<uint32_t>(f.yPelsPerMeter));
  b.u32(static_cast<uint32_t>(l.colors.size()));
  b.u32(f.clrImportant);
  for (uint32_t c : l.colors) b.u32(c);
}

// The super index, with room for every part it may ever list. While it lists
// none it is a JUNK chunk, which readers skip.
void superIndex(Bytes& b, const AviLayout& l) {
  // Entries past the fixed room are left out, so the chunk's size never changes.
  const size_t used = std::min<size_t>(l.superIndex.size(), kSuperIndexEntries);
  b.chunk(used ? fourcc('i', 'n', 'd', 'x') : fourcc('J', 'U', 'N', 'K'), kSuperIndexBytes);
  b.u16(4);  // longs per entry
  b.u8(0);   // index sub-type
  b.u8(kIndexOfIndexes);
  b.u32(used);
  b.u32(frameChunkId(l));
  b.zeros(12);  // reserved
  for (size_t i = 0; i < used; ++i) {
    b.u64(l.superIndex[i].offset);
    b.u32(l.superIndex[i].size);
    b.u32(l.superIndex[i].duration);
  }
  // Unused slots are zero-filled to keep the length constant.
  b.zeros(16 * (kSuperIndexEntries - used));
}

void odmlList(Bytes& b, const AviLayout& l) {
  b.list(fourcc('L', 'I', 'S', 'T'), odmlListBytes(), fourcc('o', 'd', 'm', 'l'));
  b.chunk(fourcc('d', 'm', 'l', 'h'), kExtendedHeaderBytes);
  b.u32(l.totalFrames);
  b.zeros(kExtendedHeaderBytes - 4);
}

}  // namespace

std::vector<uint8_t> aviHeaderBlock(const AviLayout& l) {
  Bytes b;
  // This counts the hdrl LIST including its 8-byte header.
  const uint64_t headerBytes = 8 + headerListBytes(l);
  const uint64_t moviListBytes = 4 + l.moviBytes;
  // The RIFF size is 'AVI ' plus hdrl plus the movi LIST (8 bytes of header, 'movi', then the
  // frames) plus the trailing index bytes.
  b.list(fourcc('R', 'I', 'F', 'F'), 4 + headerBytes + 8 + moviListBytes + l.indexBytes,
         fourcc('A', 'V', 'I', ' '));
  b.list(fourcc('L', 'I', 'S', 'T'), headerListBytes(l), fourcc('h', 'd', 'r', 'l'));
  mainHeader(b, l);
  if (l.hasStream) {
    b.list(fourcc('L', 'I', 'S', 'T'), streamListBytes(l), fourcc('s', 't', 'r', 'l'));
    streamHeader(b, l);
    streamFormat(b, l);
    superIndex(b, l);
  }
  odmlList(b, l);
  // Only the movi LIST header is written here. The frame chunks follow it in the file.
  b.list(fourcc('L', 'I', 'S', 'T'), moviListBytes, fourcc('m', 'o', 'v', 'i'));
  return std::move(b.out());
}

std::vector<uint8_t> aviChunkHeader(uint32_t chunkId, uint32_t size) {
  Bytes b;
  b.chunk(chunkId, size);
  return std::move(b.out());
}

std::vector<uint8_t> aviIndexChunk(const std::vector<AviIndexEntry>& entries) {
  Bytes b;
  // 16 bytes per entry: id, flags, offset and size.
  b.chunk(fourcc('i', 'd', 'x', '1'), static_cast<uint32_t>(16 * entries.size()));
  for (const AviIndexEntry& e : entries) {
    b.u32(e.chunkId);
    b.u32(e.flags);
    b.u32(e.offset);
    b.u32(e.size);
  }
  return std::move(b.out());
}

std::vector<uint8_t> aviStandardIndexChunk(uint32_t chunkId, uint64_t base,
                                           const std::vector<AviStandardIndexEntry>& entries) {
  Bytes b;
  // A 24-byte header, then 8 bytes (offset, size) per frame. Offsets are relative to base.
  b.chunk(fourcc('i', 'x', '0', '0'), static_cast<uint32_t>(24 + 8 * entries.size()));
  b.u16(2);  // longs per entry
  b.u8(0);   // index sub-type
  b.u8(kIndexOfChunks);
  b.u32(entries.size());
  b.u32(chunkId);
  b.u64(base);
  b.u32(0);  // reserved
  for (const AviStandardIndexEntry& e : entries) {
    b.u32(e.offset);
    b.u32(e.size);  // the high bit clear: a key frame
  }
  return std::move(b.out());
}

// The opening of every RIFF part after the first: its AVIX header and its movi LIST header.
std::vector<uint8_t> aviExtensionHeader(uint64_t riffBytes, uint64_t moviListBytes) {
  Bytes b;
  b.list(fourcc('R', 'I', 'F', 'F'), riffBytes, fourcc('A', 'V', 'I', 'X'));
  b.list(fourcc('L', 'I', 'S', 'T'), moviListBytes, fourcc('m', 'o', 'v', 'i'));
  return std::move(b.out());
}

}  // namespace zv
