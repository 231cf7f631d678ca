#include "media/avi_layout.h"

#include <algorithm>

namespace zv {

namespace {

constexpr uint32_t kMainHeaderBytes = 56;
constexpr uint32_t kStreamHeaderBytes = 56;
constexpr uint32_t kInfoHeaderBytes = 40;

class Bytes {
 public:
  void u16(uint32_t v) {
    out_.push_back(v & 0xff);
    out_.push_back((v >> 8) & 0xff);
  }
  void u32(uint64_t v) {
    const uint32_t w = static_cast<uint32_t>(std::min<uint64_t>(v, 0xffffffffu));
    for (int shift = 0; shift < 32; shift += 8) out_.push_back((w >> shift) & 0xff);
  }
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

uint32_t formatBytes(const AviLayout& l) {
  return kInfoHeaderBytes + 4 * static_cast<uint32_t>(l.colors.size());
}

uint32_t streamListBytes(const AviLayout& l) {
  return 4 + 8 + kStreamHeaderBytes + 8 + formatBytes(l);
}

uint32_t headerListBytes(const AviLayout& l) {
  return 4 + 8 + kMainHeaderBytes + (l.hasStream ? 8 + streamListBytes(l) : 0);
}

void mainHeader(Bytes& b, const AviLayout& l) {
  b.chunk(fourcc('a', 'v', 'i', 'h'), kMainHeaderBytes);
  b.u32(l.rate ? 1000000ull * l.scale / l.rate : 0);  // microseconds per frame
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
  b.u32(l.frames);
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

}  // namespace

std::vector<uint8_t> aviHeaderBlock(const AviLayout& l) {
  Bytes b;
  const uint64_t headerBytes = 8 + headerListBytes(l);
  const uint64_t moviListBytes = 4 + l.moviBytes;
  b.list(fourcc('R', 'I', 'F', 'F'), 4 + headerBytes + 8 + moviListBytes + l.indexBytes,
         fourcc('A', 'V', 'I', ' '));
  b.list(fourcc('L', 'I', 'S', 'T'), headerListBytes(l), fourcc('h', 'd', 'r', 'l'));
  mainHeader(b, l);
  if (l.hasStream) {
    b.list(fourcc('L', 'I', 'S', 'T'), streamListBytes(l), fourcc('s', 't', 'r', 'l'));
    streamHeader(b, l);
    streamFormat(b, l);
  }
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
  b.chunk(fourcc('i', 'd', 'x', '1'), static_cast<uint32_t>(16 * entries.size()));
  for (const AviIndexEntry& e : entries) {
    b.u32(e.chunkId);
    b.u32(e.flags);
    b.u32(e.offset);
    b.u32(e.size);
  }
  return std::move(b.out());
}

}  // namespace zv
