// Second-page slots that work on cells: the 16-colour palette and the cell art.
#include <algorithm>
#include <cstdlib>
#include <opencv2/imgproc.hpp>

#include "workshop/filter_slots_page_two.h"
#include "workshop/pixel_runs.h"

namespace zv {
namespace {

// Palette reduction works at this fixed size, which splits into exactly 40 x 25 cells of kCell
// pixels, so no cell at level 2 crosses the small picture's edge.
constexpr int kSmallWidth = 320;
constexpr int kSmallHeight = 200;
constexpr int kCell = 8;
// Glyph indices run 0..26, one per band of glyphIndex's table.
constexpr int kGlyphCount = 27;

int distance(const cv::Vec3b& a, const cv::Vec3b& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

int nearestPaletteIndex(const cv::Vec3b& p) {
  // 766 is one above the largest possible distance (3 x 255), so entry 0 is always taken first;
  // the strict < keeps the lower index when two entries are equally near.
  int best = 766, index = 0;
  for (int i = 0; i < 16; ++i) {
    const int d = distance(p, paletteColors()[i]);
    if (d < best) best = d, index = i;
  }
  return index;
}

#if CV_SIMD128
// nearestPaletteIndex on sixteen pixels: their indices go to `index`, their
// palette colours over the pixels. A later entry wins only when strictly
// nearer, as in the one-pixel search.
void nearestPaletteRun(uchar* p, uchar* index) {
  cv::v_uint8x16 c[3];
  cv::v_load_deinterleave(p, c[0], c[1], c[2]);
  // Distances go up to 765, which fits the 16-bit lanes; the lanes start at 766 for the same
  // reason as in the one-pixel search.
  cv::v_uint16x8 best[2] = {cv::v_setall_u16(766), cv::v_setall_u16(766)};
  cv::v_uint16x8 chosen[2] = {cv::v_setzero_u16(), cv::v_setzero_u16()};
  for (int i = 0; i < 16; ++i) {
    const cv::Vec3b& entry = paletteColors()[i];
    cv::v_uint16x8 d[2] = {cv::v_setzero_u16(), cv::v_setzero_u16()};
    for (int ch = 0; ch < 3; ++ch) {
      cv::v_uint16x8 lo, hi;
      cv::v_expand(cv::v_absdiff(c[ch], cv::v_setall_u8(entry[ch])), lo, hi);
      d[0] += lo;
      d[1] += hi;
    }
    for (int half = 0; half < 2; ++half) {
      const cv::v_uint16x8 nearer = d[half] < best[half];
      best[half] = cv::v_select(nearer, d[half], best[half]);
      chosen[half] = cv::v_select(nearer, cv::v_setall_u16(static_cast<ushort>(i)), chosen[half]);
    }
  }
  const cv::v_uint8x16 indices = cv::v_pack(chosen[0], chosen[1]);
  cv::v_store(index, indices);
  // Every lane starts black, which is palette entry 0, so only entries 1 to 15 need selecting.
  cv::v_uint8x16 out[3] = {cv::v_setzero_u8(), cv::v_setzero_u8(), cv::v_setzero_u8()};
  for (int i = 1; i < 16; ++i) {
    const cv::v_uint8x16 is = indices == cv::v_setall_u8(static_cast<uchar>(i));
    for (int ch = 0; ch < 3; ++ch)
      out[ch] = cv::v_select(is, cv::v_setall_u8(paletteColors()[i][ch]), out[ch]);
  }
  cv::v_store_interleave(p, out[0], out[1], out[2]);
}
#endif

// The two most frequent palette indices of a cell (ties: the lower index).
std::pair<int, int> twoMostFrequent(const cv::Mat& indices, const cv::Rect& cell) {
  std::array<int, 16> count{};
  for (int y = cell.y; y < cell.br().y; ++y)
    for (int x = cell.x; x < cell.br().x; ++x) ++count[indices.at<uchar>(y, x)];
  int first = 0;
  for (int i = 1; i < 16; ++i)
    if (count[i] > count[first]) first = i;
  // The second choice starts at the lowest index other than the first. Because of the strict >, a
  // cell with one colour only gets that index as its second (for example, first 3 gives second 0).
  int second = first == 0 ? 1 : 0;
  for (int i = 0; i < 16; ++i)
    if (i != first && count[i] > count[second]) second = i;
  return {first, second};
}

bool differsInEveryChannel(const cv::Vec3b& p, const cv::Vec3b& q) {
  return p[0] != q[0] && p[1] != q[1] && p[2] != q[2];
}

void pullCellToTwoColors(cv::Mat& small, const cv::Mat& indices, const cv::Rect& cell) {
  const auto [first, second] = twoMostFrequent(indices, cell);
  const cv::Vec3b a = paletteColors()[first], b = paletteColors()[second];
  for (int y = cell.y; y < cell.br().y; ++y)
    for (int x = cell.x; x < cell.br().x; ++x) {
      cv::Vec3b& p = small.at<cv::Vec3b>(y, x);
      // A pixel that shares any channel value with a or b stays as it is. Any other pixel becomes
      // the nearer of the two, and a tie goes to a.
      if (differsInEveryChannel(p, a) && differsInEveryChannel(p, b))
        p = distance(p, b) < distance(p, a) ? b : a;
    }
}

// The glyph for brightness g (0..255): its index 0..26, by the table of bands.
int glyphIndex(int g) {
  static constexpr int kUpper[kGlyphCount] = {25,  37,  50,  63,  76,  82,  88,  95,  101,
                                              107, 114, 120, 127, 133, 139, 146, 152, 158,
                                              165, 171, 178, 190, 197, 203, 216, 229, 255};
  // The first band whose upper bound is at least g; a g above 255 falls through to the last glyph.
  for (int i = 0; i < kGlyphCount; ++i)
    if (g <= kUpper[i]) return i;
  return kGlyphCount - 1;
}

struct CellSums {
  double total = 0;  // all channels, scaled to 64 pixels
  cv::Vec3d channel;
};

CellSums sumCell(const cv::Mat& image, const cv::Rect& inside) {
  int sum[3] = {0, 0, 0};
  for (int y = inside.y; y < inside.br().y; ++y) {
    const uchar* p = image.ptr<uchar>(y) + 3 * inside.x;
    for (int x = 0; x < inside.width; ++x, p += 3) {
      sum[0] += p[0];
      sum[1] += p[1];
      sum[2] += p[2];
    }
  }
  CellSums s;
  s.channel = cv::Vec3d(sum[0], sum[1], sum[2]);
  // A cell cut at the picture's edge is scaled as if it had 64 pixels. For example, 32 pixels
  // inside give a scale of 2, so its means match those of a whole cell.
  const double scale = 64.0 / inside.area();
  s.channel *= scale;
  s.total = s.channel[0] + s.channel[1] + s.channel[2];
  return s;
}

// Both drawings ink the first positions of the spiral: how many. Glyph k
// inks the first round(64 k / 26) positions: 0 none, 26 all.
int inkedPositions(const CellSums& s, int level) {
  // Levels 1 and 2 ink 1 to 64 positions by the channel total. A total of 0 gives 1, and the
  // largest total, 48960, gives int(63.75) + 1 = 64.
  if (level <= 2) return static_cast<int>((s.total + 3) * (1.0 / 768)) + 1;
  // total / 192 is the mean channel value 0..255. For example, 128 falls in the band up to 133,
  // glyph 13, and (832 + 13) / 26 = 32 positions.
  return (64 * glyphIndex(static_cast<int>(s.total * (1.0 / 192))) + 13) / 26;
}

void drawCell(cv::Mat& image, const cv::Rect& cell, int level,
              const std::array<cv::Point, 64>& spiral) {
  // The cell is cut to the picture only, not to the region, so cells along the region's right or
  // bottom edge may write beyond it.
  const cv::Rect inside = cell & cv::Rect({}, image.size());
  const CellSums s = sumCell(image, inside);
  const cv::Vec3b mean(static_cast<uchar>(s.channel[0] / 64), static_cast<uchar>(s.channel[1] / 64),
                       static_cast<uchar>(s.channel[2] / 64));
  // Levels 1 and 3 ink in white; levels 2 and 4 ink in the cell's mean colour, truncated.
  const cv::Vec3b ink = (level == 1 || level == 3) ? cv::Vec3b::all(255) : mean;
  const int inked = inkedPositions(s, level);
  const bool whole = inside == cell;
  // Positions past the inked count are set to black, so every pixel of the cell inside the picture
  // is rewritten.
  for (int i = 0; i < 64; ++i) {
    const cv::Point at = cell.tl() + spiral[i];
    if (!whole && !inside.contains(at)) continue;
    image.ptr<cv::Vec3b>(at.y)[at.x] = i < inked ? ink : cv::Vec3b(0, 0, 0);
  }
}

}  // namespace

const std::array<cv::Vec3b, 16>& paletteColors() {
  // Given as red, green, blue; stored blue, green, red.
  static const std::array<cv::Vec3b, 16> kPalette = [] {
    constexpr int kRgb[16][3] = {
        {0, 0, 0},       {255, 255, 255}, {136, 0, 0},     {170, 255, 238},
        {204, 68, 204},  {0, 204, 85},    {0, 0, 170},     {238, 238, 119},
        {221, 136, 85},  {102, 68, 0},    {255, 119, 119}, {51, 51, 51},
        {119, 119, 119}, {170, 255, 102}, {0, 136, 255},   {187, 187, 187}};
    std::array<cv::Vec3b, 16> p;
    for (int i = 0; i < 16; ++i)
      p[i] = cv::Vec3b(static_cast<uchar>(kRgb[i][2]), static_cast<uchar>(kRgb[i][1]),
                       static_cast<uchar>(kRgb[i][0]));
    return p;
  }();
  return kPalette;
}

void paletteReduce(cv::Mat& image, int level) {
  cv::Mat small;
  // The whole picture is reduced; this slot takes no region.
  cv::resize(image, small, {kSmallWidth, kSmallHeight}, 0, 0, cv::INTER_LINEAR);
  cv::Mat indices(small.size(), CV_8U);
  for (int y = 0; y < small.rows; ++y) {
    uchar* row = small.ptr<uchar>(y);
    uchar* index = indices.ptr<uchar>(y);
    int x = 0;
#if CV_SIMD128
    for (; x + kPixelRun <= small.cols; x += kPixelRun) nearestPaletteRun(row + 3 * x, index + x);
#endif
    for (; x < small.cols; ++x) {
      const int i = nearestPaletteIndex(small.at<cv::Vec3b>(y, x));
      index[x] = static_cast<uchar>(i);
      small.at<cv::Vec3b>(y, x) = paletteColors()[i];
    }
  }
  // Only level 2 limits each cell to its two most frequent palette colours, using the indices from
  // before the pull.
  if (level == 2)
    for (int y = 0; y < kSmallHeight; y += kCell)
      for (int x = 0; x < kSmallWidth; x += kCell)
        pullCellToTwoColors(small, indices, {x, y, kCell, kCell});
  // Nearest-neighbour scaling keeps the result to palette colours only.
  cv::resize(small, image, image.size(), 0, 0, cv::INTER_NEAREST);
}

cv::Point cellSpiralPoint(int i) {
  static const std::array<cv::Point, 64> kSpiral = [] {
    std::array<cv::Point, 64> s;
    const cv::Point step[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};  // right, down, left, up
    // Starting at (3, 3), the legs of lengths 1, 1, 2, 2, ... 7, 7 and a last leg cut to 7 steps
    // visit each of the 64 points of the 8 x 8 cell exactly once, ending at (0, 7).
    cv::Point at(3, 3);
    int position = 0, leg = 0;
    s[0] = at;
    while (position < 63) {
      const int length = leg / 2 + 1;
      for (int k = 0; k < length && position < 63; ++k) s[++position] = at += step[leg % 4];
      ++leg;
    }
    return s;
  }();
  return kSpiral[i];
}

void cellArt(cv::Mat& image, const cv::Rect& region, int level) {
  // Levels outside 1..4 leave the picture unchanged.
  if (level < 1 || level > 4) return;
  std::array<cv::Point, 64> spiral;
  for (int i = 0; i < 64; ++i) spiral[i] = cellSpiralPoint(i);
  // Cells step by kCell from the region's top-left corner and do not overlap, so each cell sums
  // pixels that no earlier cell has drawn over.
  for (int y = region.y; y < region.br().y; y += kCell)
    for (int x = region.x; x < region.br().x; x += kCell)
      drawCell(image, {x, y, kCell, kCell}, level, spiral);
}

}  // namespace zv
