/*
 * Converts between 8-bit OpenCV images, whose rows run top-down, and bitmaps in the DIB layout,
 * whose rows are stored bottom-up and padded to 4 bytes, with a grey color table for 1-channel
 * images. The AVI writer turns images into DIB sections with dibSectionFromImage and DIB sections
 * back into BGR pictures with imageFromDib.
 */
#include "media/dib_bitmap.h"

#include <cstring>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace zv {

int dibRowBytes(int width, int bitCount) {
  // Example: 5 pixels at 24 bits are 120 bits, rounded up to 128 bits, a 16-byte row.
  return ((width * bitCount + 31) / 32) * 4;
}

std::optional<Bitmap> dibSectionFromImage(const cv::Mat& image) {
  if (image.empty() || image.depth() != CV_8U) return std::nullopt;
  if (image.channels() != 1 && image.channels() != 3) return std::nullopt;
  Bitmap b;
  b.dibSection = true;
  b.info.width = image.cols;
  b.info.height = image.rows;
  b.info.bitCount = static_cast<uint16_t>(8 * image.channels());
  const int rowBytes = dibRowBytes(image.cols, b.info.bitCount);
  b.info.sizeImage = static_cast<uint32_t>(rowBytes) * image.rows;
  if (image.channels() == 1) {
    b.info.clrUsed = 256;
    // Entry g repeats g in red, green and blue, so each 8-bit value indexes its own grey.
    for (uint32_t g = 0; g < 256; ++g) b.colors.push_back(g << 16 | g << 8 | g);
  }
  // Zero-filled first so the row padding is 0; image row y goes to stored row rows-1-y, without
  // padding.
  b.bits.assign(b.info.sizeImage, 0);
  const size_t used = image.cols * image.elemSize();
  for (int y = 0; y < image.rows; ++y)
    std::memcpy(&b.bits[static_cast<size_t>(image.rows - 1 - y) * rowBytes], image.ptr(y), used);
  return b;
}

Bitmap deviceBitmapFromImage(const cv::Mat& image) {
  Bitmap b;
  b.info.size = 0;
  b.info.width = image.cols;
  b.info.height = image.rows;
  b.info.bitCount = 32;
  cv::Mat bgra;
  cv::cvtColor(image, bgra, image.channels() == 1 ? cv::COLOR_GRAY2BGRA : cv::COLOR_BGR2BGRA);
  // cvtColor's output is continuous, so datastart to dataend spans the whole picture, rows
  // top-down.
  b.bits.assign(bgra.datastart, bgra.dataend);
  return b;
}

cv::Mat imageFromDib(const Bitmap& bitmap) {
  const BitmapInfoHeader& h = bitmap.info;
  if (!bitmap.dibSection || h.compression != 0 || h.width <= 0 || h.height <= 0) return {};
  if (h.bitCount != 8 && h.bitCount != 24) return {};
  const int rowBytes = dibRowBytes(h.width, h.bitCount);
  if (bitmap.bits.size() < static_cast<size_t>(rowBytes) * h.height) return {};
  cv::Mat image(h.height, h.width, CV_8UC3);
  for (int y = 0; y < h.height; ++y) {
    const uint8_t* src = &bitmap.bits[static_cast<size_t>(h.height - 1 - y) * rowBytes];
    uint8_t* dst = image.ptr(y);
    if (h.bitCount == 24) {
      std::memcpy(dst, src, static_cast<size_t>(h.width) * 3);
      continue;
    }
    for (int x = 0; x < h.width; ++x) {
      // Indexes past the color table come out black; entries are 0x00RRGGBB, so the low byte is
      // blue, first in BGR order.
      const uint32_t c = src[x] < bitmap.colors.size() ? bitmap.colors[src[x]] : 0;
      dst[3 * x] = c & 0xff;
      dst[3 * x + 1] = (c >> 8) & 0xff;
      dst[3 * x + 2] = (c >> 16) & 0xff;
    }
  }
  return image;
}

std::optional<Bitmap> loadBitmapFile(const std::string& path, bool createDibSection) {
  // IMREAD_COLOR gives 3 channels, so a loaded DIB section is always 24-bit.
  const cv::Mat image = cv::imread(path, cv::IMREAD_COLOR);
  if (image.empty()) return std::nullopt;
  if (createDibSection) return dibSectionFromImage(image);
  return deviceBitmapFromImage(image);
}

}  // namespace zv
