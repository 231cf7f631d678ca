// Bitmaps as the image loader hands them to the AVI writer. A DIB section
// carries its info header, its color table and its pixel bits in the stored
// layout (rows bottom-up, each padded to 4 bytes); a device-dependent bitmap
// carries only its size and its bits in the display's layout, and the writer
// refuses it.
#pragma once

#include <cstdint>
#include <opencv2/core.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zv {

// The 40-byte info header of a device-independent bitmap, field by field.
struct BitmapInfoHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;  // positive: rows stored bottom-up
  uint16_t planes = 1;
  uint16_t bitCount = 24;
  uint32_t compression = 0;  // 0 uncompressed, otherwise a four-character code
  uint32_t sizeImage = 0;
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;
  uint32_t clrUsed = 0;
  uint32_t clrImportant = 0;
};

struct Bitmap {
  bool dibSection = false;  // false: a device-dependent bitmap
  BitmapInfoHeader info;
  std::vector<uint32_t> colors;  // color table, info.clrUsed entries (0x00RRGGBB)
  std::vector<uint8_t> bits;
};

// Bytes of one stored row: bitCount bits per pixel, padded to 4 bytes.
int dibRowBytes(int width, int bitCount);

// A DIB section of an 8-bit image: 24 bits per pixel for 3 channels, 8 bits
// with a grey color table for 1 channel. Other images give nothing.
std::optional<Bitmap> dibSectionFromImage(const cv::Mat& image);
// The bitmap as the display would hold it: 32-bit rows top-down, no header.
Bitmap deviceBitmapFromImage(const cv::Mat& image);
// The picture of a DIB section of 8 or 24 bits per pixel, 8-bit BGR; empty otherwise.
cv::Mat imageFromDib(const Bitmap& bitmap);

// Loads an image file as a bitmap: a DIB section when asked for one, else a
// device-dependent bitmap. Nothing when the file cannot be read.
std::optional<Bitmap> loadBitmapFile(const std::string& path, bool createDibSection);

}  // namespace zv
