#include "media/jpeg_header.h"

namespace zv {

namespace {

// Start-of-frame markers of every coding process; C4 (tables), C8 (reserved)
// and CC (arithmetic conditioning) are not frame headers.
bool isStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length field.
bool isStandalone(uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

}  // namespace

std::optional<cv::Size> jpegFrameSize(const std::vector<uint8_t>& bytes) {
  const size_t n = bytes.size();
  if (n < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  size_t i = 2;
  while (i + 3 < n) {
    if (bytes[i] != 0xFF) return std::nullopt;
    const uint8_t marker = bytes[i + 1];
    if (marker == 0xFF) {  // fill byte before a marker
      ++i;
      continue;
    }
    if (isStandalone(marker)) {
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA)
      return std::nullopt;  // image data before any frame header
    const size_t length = bytes[i + 2] << 8 | bytes[i + 3];
    if (isStartOfFrame(marker)) {
      if (length < 7 || i + 8 >= n) return std::nullopt;
      const int height = bytes[i + 5] << 8 | bytes[i + 6];
      const int width = bytes[i + 7] << 8 | bytes[i + 8];
      if (width == 0 || height == 0) return std::nullopt;
      return cv::Size(width, height);
    }
    if (length < 2) return std::nullopt;
    i += 2 + length;
  }
  return std::nullopt;
}

}  // namespace zv
