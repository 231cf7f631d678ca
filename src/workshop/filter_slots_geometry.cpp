// Slots that move pixels without changing them: the two flips and the two
// half mirrors.
#include <algorithm>
#include <cstring>
#include <vector>

#include "workshop/filter_slots.h"

namespace zv {
namespace {

// Copies the three bytes of one pixel; every slot here steps through rows three bytes per pixel.
void copyPixel(uchar* to, const uchar* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

}  // namespace

// Each region row is first copied into a buffer, because writing the reversed pixels straight into
// the row would overwrite ones still to be read; buffer pixel i lands at column right - 1 - i.
void flipHorizontal(cv::Mat& image, const cv::Rect& region) {
  const int width = region.width;
  const int right = region.x + region.width;
  std::vector<uchar> source(3 * width);
  for (int y = region.y; y < region.y + region.height; ++y) {
    uchar* row = image.ptr<uchar>(y);
    std::memcpy(source.data(), row, source.size());  // columns 0 .. width - 1
    for (int i = 0; i < width; ++i) copyPixel(row + 3 * (right - 1 - i), &source[3 * i]);
  }
}

void flipVertical(cv::Mat& image, const cv::Rect& region) {
  const int height = region.height;
  const int bottom = region.y + region.height;
  const size_t span = 3 * region.width;
  if (region.y == 0) {  // the region's own rows, upside down: swap them in pairs
    // Row j swaps with bottom - 1 - j for j below height / 2, so an odd height keeps its middle
    // row; height 5 swaps 0 with 4 and 1 with 3.
    for (int j = 0; j < height / 2; ++j)
      std::swap_ranges(image.ptr<uchar>(j) + 3 * region.x,
                       image.ptr<uchar>(j) + 3 * region.x + span,
                       image.ptr<uchar>(bottom - 1 - j) + 3 * region.x);
    return;
  }
  // All source rows are copied out before any is written, since the rows written can be the rows
  // read.
  std::vector<uchar> source(span * height);  // rows 0 .. height - 1, the region's columns
  for (int j = 0; j < height; ++j)
    std::memcpy(&source[span * j], image.ptr<uchar>(j) + 3 * region.x, span);
  for (int j = 0; j < height; ++j)
    std::memcpy(image.ptr<uchar>(bottom - 1 - j) + 3 * region.x, &source[span * j], span);
}

void mirrorLeftRight(cv::Mat& image, const cv::Rect& region) {
  const int left = region.x;
  const int right = region.x + region.width;
  const int half = (left + right) / 2;
  for (int y = region.y; y < region.y + region.height; ++y) {
    uchar* row = image.ptr<uchar>(y);
    // Only the right half is written, each pixel from its mirror column; left 0, right 5 gives
    // half 2, and columns 2, 3, 4 take columns 2, 1, 0.
    for (int x = half; x < right; ++x) copyPixel(row + 3 * x, row + 3 * (left + right - 1 - x));
  }
}

void mirrorTopBottom(cv::Mat& image, const cv::Rect& region) {
  const int top = region.y;
  const int bottom = region.y + region.height;
  const size_t span = 3 * region.width;
  // Rows from the middle down take their mirror row above. With an odd height the first row is
  // copied onto itself, since top 0, bottom 5 starts at y 2 with source row 2. memmove allows that
  // overlap.
  for (int y = (top + bottom) / 2; y < bottom; ++y)
    std::memmove(image.ptr<uchar>(y) + 3 * region.x,
                 image.ptr<uchar>(top + bottom - 1 - y) + 3 * region.x, span);
}

}  // namespace zv
