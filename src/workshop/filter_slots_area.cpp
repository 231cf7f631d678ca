// Slots whose result for a pixel depends on its neighbours: the box blur, the
// corner blend and the edge trace. Each reads from the region as it was when
// the slot started.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "workshop/filter_slots.h"
#include "workshop/pixel_runs.h"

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

#if CV_SIMD128
// Slot 13 on sixteen pixels: `self` (with its right neighbours after it) and
// `under` are the rows as they were; `to` receives the result.
void edgeTraceRun(const uchar* self, const uchar* under, uchar* to, int t) {
  cv::v_uint8x16 s[3], r[3], u[3];
  cv::v_load_deinterleave(self, s[0], s[1], s[2]);
  cv::v_load_deinterleave(self + 3, r[0], r[1], r[2]);
  cv::v_load_deinterleave(under, u[0], u[1], u[2]);
  const cv::v_uint8x16 threshold = cv::v_setall_u8(static_cast<uchar>(t));
  cv::v_uint8x16 fromUnder = cv::v_setzero_u8(), fromRight = cv::v_setzero_u8();
  for (int ch = 0; ch < 3; ++ch) {
    fromUnder |= cv::v_absdiff(s[ch], u[ch]) >= threshold;
    fromRight |= cv::v_absdiff(s[ch], r[ch]) >= threshold;
  }
  cv::v_uint8x16 out[3];
  for (int ch = 0; ch < 3; ++ch) out[ch] = cv::v_select(fromUnder, u[ch], r[ch] & fromRight);
  cv::v_store_interleave(to, out[0], out[1], out[2]);
}
#endif

#if CV_SIMD128
// floor(n / d) for every n up to 255 d on 16-bit lanes: the high half of
// n * m, shifted right by `shift`. With 2^(16 + shift) > 255 d^2 and
// m = floor(2^(16 + shift) / d) + 1 the error n (m - 2^(16 + shift) / d) /
// 2^(16 + shift) stays below 1 / d, so no quotient moves; m stays below 2^16
// for d up to 121, the largest window.
struct LaneDivider {
  explicit LaneDivider(int d) {
    while ((int64_t{1} << (16 + shift)) <= int64_t{255} * d * d) ++shift;
    m = static_cast<ushort>((int64_t{1} << (16 + shift)) / d + 1);
  }
  cv::v_uint16x8 operator()(const cv::v_uint16x8& n) const {
    return cv::v_mul_hi(n, cv::v_setall_u16(m)) >> shift;
  }
  ushort m = 0;
  int shift = 0;
};
#endif

// The box sums of one row of the blur: `column` holds, per channel value of
// the region row, the sum over the rows of the window, with `level` pixels of
// zeros on either side; `sums` receives the sums over the columns of the
// window.
void windowSums(const std::vector<uint16_t>& column, int level, std::vector<uint16_t>& sums) {
  std::fill(sums.begin(), sums.end(), 0);
  const size_t n = sums.size();
  for (int k = 0; k <= 2 * level; ++k) {
    const uint16_t* from = column.data() + 3 * k;
    uint16_t* to = sums.data();
    for (size_t i = 0; i < n; ++i) to[i] = static_cast<uint16_t>(to[i] + from[i]);
  }
}

void addRowToColumns(const uchar* row, int sign, std::vector<uint16_t>& column, int level) {
  uint16_t* to = column.data() + 3 * level;
  const size_t n = column.size() - 6 * level;
  for (size_t i = 0; i < n; ++i) to[i] = static_cast<uint16_t>(to[i] + sign * row[i]);
}

}  // namespace

// Sums of 16-bit columns, then of their windows along the row (at most
// 11 x 11 x 255, so 16 bits hold them); each sum divided by the number of
// window pixels inside the region, exactly.
void boxBlur(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1) return;
  level = std::min(level, kBoxBlurMaxLevel);
  const int w = region.width, h = region.height, n = 3 * w;
  auto regionRow = [&](int y) { return image.ptr<uchar>(region.y + y) + 3 * region.x; };
  // The rows already written that the window still has to take out again, as
  // they were: row y is kept in slot y % (level + 1) until row y + level + 1.
  std::vector<uchar> kept(static_cast<size_t>(level + 1) * n);
  auto keptRow = [&](int y) { return kept.data() + static_cast<size_t>(y % (level + 1)) * n; };
  std::vector<uint16_t> column(3 * (w + 2 * level), 0), sums(n);
  for (int y = 0; y < std::min(level, h - 1) + 1; ++y)
    addRowToColumns(regionRow(y), 1, column, level);
  std::vector<ExactDivider> byCount;  // by the number of pixels in the window
  for (int k = 0; k <= (2 * level + 1) * (2 * level + 1); ++k) byCount.emplace_back(std::max(k, 1));
  // Columns whose window lies wholly inside the region share one divisor per row.
  const int interiorBegin = std::min(level, w), interiorEnd = std::max(interiorBegin, w - level);
  for (int y = 0; y < h; ++y) {
    if (y > 0) {
      if (y + level < h) addRowToColumns(regionRow(y + level), 1, column, level);
      if (y - level - 1 >= 0) addRowToColumns(keptRow(y - level - 1), -1, column, level);
    }
    windowSums(column, level, sums);
    const int rows = std::min(h - 1, y + level) - std::max(0, y - level) + 1;
    uchar* out = regionRow(y);
    std::copy(out, out + n, keptRow(y));
    auto divideOne = [&](int e) {
      const int x = e / 3;
      const int columns = std::min(w - 1, x + level) - std::max(0, x - level) + 1;
      out[e] = static_cast<uchar>(byCount[columns * rows](sums[e]));
    };
    int e = 0;
    for (; e < 3 * interiorBegin; ++e) divideOne(e);
#if CV_SIMD128
    const LaneDivider divide(rows * (2 * level + 1));
    for (; e + 16 <= 3 * interiorEnd; e += 16)
      cv::v_store(out + e,
                  cv::v_pack(divide(cv::v_load(&sums[e])), divide(cv::v_load(&sums[e + 8]))));
#endif
    for (; e < n; ++e) divideOne(e);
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
  const int w = region.width, h = region.height;
  // Row y is written from itself and row y + 1, which is still unwritten; so
  // only the row being written needs keeping as it was.
  std::vector<uchar> row(3 * w);
  for (int y = 0; y < h; ++y) {
    uchar* p = image.ptr<uchar>(region.y + y) + 3 * region.x;
    std::copy(p, p + 3 * w, row.begin());
    const uchar* below = y + 1 < h ? image.ptr<uchar>(region.y + y + 1) + 3 * region.x : row.data();
    int x = 0;
#if CV_SIMD128
    for (; x + kPixelRun < w; x += kPixelRun)
      edgeTraceRun(row.data() + 3 * x, below + 3 * x, p + 3 * x, t);
#endif
    for (; x < w; ++x) {
      const uchar* self = row.data() + 3 * x;
      const uchar* under = below + 3 * x;
      const uchar* right = row.data() + 3 * std::min(x + 1, w - 1);
      uchar* to = p + 3 * x;
      if (differsBy(self, under, t))
        copyPixel(to, under);
      else if (differsBy(self, right, t))
        copyPixel(to, right);
      else
        to[0] = to[1] = to[2] = 0;
    }
  }
}

}  // namespace zv
