#include "effects/mosaic.h"

#include <algorithm>

namespace zv {

namespace {

// One cell: the block `cell` (clipped to the image) takes the colour of the
// source pixel at `corner`, when that pixel lies inside the image. Filled
// row by row: a cell is small, and a matrix header per cell would cost more
// than its pixels.
void paintCell(cv::Mat& image, const cv::Mat& source, cv::Point corner, cv::Rect cell) {
  const cv::Rect inside = cell & cv::Rect({}, image.size());
  if (inside.empty() || !cv::Rect({}, source.size()).contains(corner)) return;
  const cv::Vec3b colour = source.at<cv::Vec3b>(corner);
  for (int y = inside.y; y < inside.y + inside.height; ++y) {
    cv::Vec3b* row = image.ptr<cv::Vec3b>(y) + inside.x;
    std::fill(row, row + inside.width, colour);
  }
}

// Cells `steps` apart over `rect`; each paints `block` pixels from its
// corner, cut at the rectangle's edges.
void walkCells(cv::Mat& image, const cv::Mat& source, cv::Rect rect, cv::Size steps,
               cv::Size block) {
  for (int r = 0; r < rect.height; r += steps.height)
    for (int c = 0; c < rect.width; c += steps.width) {
      const cv::Point corner(rect.x + c, rect.y + r);
      const cv::Rect cell(corner, cv::Size(std::min(block.width, rect.width - c),
                                           std::min(block.height, rect.height - r)));
      paintCell(image, source, corner, cell);
    }
}

}  // namespace

void pixelateRect(cv::Mat& image, cv::Rect rect, int grain) {
  const int g = std::max(1, grain);
  // The cells do not overlap, so a cell's corner is still unpainted when it is read.
  if (g > 1) walkCells(image, image, rect, {g, g}, {g, g});
}

cv::Mat mosaicRect(const cv::Mat& frame, cv::Rect rect, int grain) {
  cv::Mat image = frame.clone();
  const int g = std::max(1, grain);
  if (g > 1) walkCells(image, frame, rect, {g, g}, {g, g});
  return image;
}

cv::Size zoomedMosaicSteps(int grain, cv::Size object, cv::Size firstTemplate) {
  const int g = std::max(1, grain);
  const int across = firstTemplate.width > 0 ? g * object.width / firstTemplate.width : g;
  const int down = firstTemplate.height > 0 ? g * object.height / firstTemplate.height : g;
  return {std::max(1, across), std::max(1, down)};
}

cv::Mat mosaicZoomed(const cv::Mat& frame, cv::Rect rect, cv::Size steps) {
  cv::Mat image = frame.clone();
  const cv::Size s(std::max(1, steps.width), std::max(1, steps.height));
  walkCells(image, frame, rect, s, {s.width + 1, s.height + 1});
  return image;
}

cv::Mat mosaicPointBox(const cv::Mat& frame, cv::Point centre, cv::Size box, int grain) {
  cv::Mat image = frame.clone();
  const int g = std::max(1, grain);
  for (int r = 0; r < box.height; r += g)
    for (int c = 0; c < box.width; c += g) {
      const int x0 = static_cast<int>(centre.x + c - box.width * 0.5);
      const int y0 = static_cast<int>(centre.y + r - box.height * 0.5);
      if (x0 < 0 || y0 < 0 || x0 + box.width >= frame.cols || y0 + box.height >= frame.rows)
        continue;
      const cv::Rect cell(x0, y0, std::min(g, box.width - c), std::min(g, box.height - r));
      paintCell(image, frame, {x0, y0}, cell);
    }
  return image;
}

}  // namespace zv
