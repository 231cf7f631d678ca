// Slots whose result for a pixel depends on its neighbours: the box blur, the
// corner blend and the edge trace. Each reads from the region as it was when
// the slot started.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "workshop/filter_slots.h"

namespace zv {
namespace {

// The largest level the slot's row offers; the exact division below holds for
// the window sizes up to it.
constexpr int kBoxBlurMaxLevel = 5;

// Exact integer division n / d by multiplication, for n * d < 2^42: with
// m = floor(2^42 / d) + 1 the error of n * m / 2^42 stays below the distance
// from n / d to the next integer.
class ExactDivider {
 public:
  explicit ExactDivider(uint32_t d) : m_((uint64_t{1} << 42) / d + 1) {}
  uint32_t operator()(uint32_t n) const { return static_cast<uint32_t>((n * m_) >> 42); }

 private:
  uint64_t m_;
};

bool differsBy(const uchar* a, const uchar* b, int t) {
  return std::abs(a[0] - b[0]) >= t || std::abs(a[1] - b[1]) >= t || std::abs(a[2] - b[2]) >= t;
}

void copyPixel(uchar* to, const uchar* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

struct Corners {
  cv::Vec3i tl, tr, bl, br;
};

cv::Vec3i pixelAt(const cv::Mat& image, int x, int y) {
  const uchar* p = image.ptr<uchar>(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

// Reads the corners of the block at (bx, by) that lie inside the region;
// the others keep what they held.
void readCorners(const cv::Mat& image, const cv::Rect& region, int bx, int by, int n, Corners& c) {
  const bool rightInside = bx + n < region.x + region.width;
  const bool lowerInside = by + n < region.y + region.height;
  c.tl = pixelAt(image, bx, by);
  if (rightInside) c.tr = pixelAt(image, bx + n, by);
  if (lowerInside) c.bl = pixelAt(image, bx, by + n);
  if (rightInside && lowerInside) c.br = pixelAt(image, bx + n, by + n);
}

void fillBlock(cv::Mat& image, const cv::Rect& region, int bx, int by, int n, const Corners& c,
               const ExactDivider& divide) {
  const int rows = std::min(n + 1, region.y + region.height - by);
  const int cols = std::min(n + 1, region.x + region.width - bx);
  for (int j = 0; j < rows; ++j) {
    uchar* p = image.ptr<uchar>(by + j) + 3 * bx;
    for (int i = 0; i < cols; ++i, p += 3) {
      const int wtl = (n - i) * (n - j), wtr = j * (n - i), wbl = i * (n - j), wbr = i * j;
      for (int ch = 0; ch < 3; ++ch)
        p[ch] = static_cast<uchar>(
            divide(c.tl[ch] * wtl + c.tr[ch] * wtr + c.bl[ch] * wbl + c.br[ch] * wbr));
    }
  }
}

}  // namespace

void boxBlur(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1) return;
  level = std::min(level, kBoxBlurMaxLevel);
  cv::Mat sums;
  cv::integral(image(region), sums, CV_32S);  // (h + 1) x (w + 1), three channels
  const int w = region.width, h = region.height;
  std::vector<ExactDivider> byCount;  // by the number of pixels in the window
  for (int k = 0; k <= (2 * level + 1) * (2 * level + 1); ++k) byCount.emplace_back(std::max(k, 1));
  for (int y = 0; y < h; ++y) {
    const int y0 = std::max(0, y - level), y1 = std::min(h - 1, y + level) + 1;
    const cv::Vec3i* top = sums.ptr<cv::Vec3i>(y0);
    const cv::Vec3i* bottom = sums.ptr<cv::Vec3i>(y1);
    uchar* p = image.ptr<uchar>(region.y + y) + 3 * region.x;
    for (int x = 0; x < w; ++x, p += 3) {
      const int x0 = std::max(0, x - level), x1 = std::min(w - 1, x + level) + 1;
      const ExactDivider& divide = byCount[(x1 - x0) * (y1 - y0)];
      const cv::Vec3i s = bottom[x1] - bottom[x0] - top[x1] + top[x0];
      p[0] = static_cast<uchar>(divide(s[0]));
      p[1] = static_cast<uchar>(divide(s[1]));
      p[2] = static_cast<uchar>(divide(s[2]));
    }
  }
}

void cornerBlend(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 2) return;  // blocks of one pixel: nothing to blend
  const int n = level - 1;
  const ExactDivider divide(static_cast<uint32_t>(n * n));
  Corners corners{};
  for (int by = region.y; by < region.y + region.height; by += level)
    for (int bx = region.x; bx < region.x + region.width; bx += level) {
      readCorners(image, region, bx, by, n, corners);
      fillBlock(image, region, bx, by, n, corners, divide);
    }
}

void edgeTrace(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1) return;
  const int t = level - 1;
  const cv::Mat before = image(region).clone();
  const int w = region.width, h = region.height;
  for (int y = 0; y < h; ++y) {
    const uchar* row = before.ptr<uchar>(y);
    const uchar* below = before.ptr<uchar>(std::min(y + 1, h - 1));
    uchar* p = image.ptr<uchar>(region.y + y) + 3 * region.x;
    for (int x = 0; x < w; ++x, p += 3) {
      const uchar* self = row + 3 * x;
      const uchar* under = below + 3 * x;
      const uchar* right = row + 3 * std::min(x + 1, w - 1);
      if (differsBy(self, under, t))
        copyPixel(p, under);
      else if (differsBy(self, right, t))
        copyPixel(p, right);
      else
        p[0] = p[1] = p[2] = 0;
    }
  }
}

}  // namespace zv
