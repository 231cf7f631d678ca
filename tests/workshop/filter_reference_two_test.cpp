// Each optimised slot of the second page against the plain pixel loop of its
// formula, written below the slow way (one pixel at a time, at<> and doubles,
// drawing with cv::line), on random pictures with many 0 and 255 channels,
// random regions and levels across each slot's range. The slots use runs of
// sixteen pixels, tables and shared distances; these must give the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <opencv2/imgproc.hpp>
#include <random>

#include "workshop/filter_slots_page_two.h"

// ---- tone ----
namespace zv::reference::tone {
namespace {

// Clamps first and then truncates toward zero, so 254.9 stores 254 and -0.5 stores 0.
uchar storeClamped(double v) {
  if (v <= 0.0) return 0;
  if (v >= 255.0) return 255;
  return static_cast<uchar>(v);
}

// Visits the region row by row through row pointers; the region must lie inside the picture.
template <typename F>
void forEachPixel(cv::Mat& image, const cv::Rect& region, F f) {
  for (int y = region.y; y < region.y + region.height; ++y) {
    cv::Vec3b* p = image.ptr<cv::Vec3b>(y) + region.x;
    for (int x = 0; x < region.width; ++x) f(p[x]);
  }
}

// The mean of the three channels, truncated toward zero: 1, 1, 2 gives 1.
int intMean(const cv::Vec3b& p) {
  return static_cast<int>((double(p[0]) + p[1] + p[2]) / 3.0);
}

// Which channels (blue, green, red) slot 21 mirrors for P - 1 = 0..6.
constexpr bool kMirrored[7][3] = {{true, true, true},  {true, true, false},  {true, false, true},
                                  {false, true, true}, {true, false, false}, {false, false, true},
                                  {false, true, false}};

}  // namespace

// Levels outside 1..7 leave the picture alone. Each chosen channel becomes (255 - m) + (c - m):
// brightness is mirrored while the channel keeps its offset from the mean. So 200, 100, 60 (m =
// 120) becomes 215, 115, 75 when all channels are chosen, clamped to 0..255.
void brightnessInvert(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1 || level > 7) return;
  const bool* chosen = kMirrored[level - 1];
  forEachPixel(image, region, [&](cv::Vec3b& p) {
    const int m = intMean(p);
    for (int c = 0; c < 3; ++c)
      if (chosen[c]) p[c] = static_cast<uchar>(std::clamp(p[c] - 2 * m + 255, 0, 255));
  });
}

void gain(cv::Mat& image, const cv::Rect& region, int level, bool shadow) {
  // The gain level / 100 is kept in float, so float rounding shows in the products below.
  const float g = static_cast<float>(level) * 0.01f;
  forEachPixel(image, region, [&](cv::Vec3b& p) {
    if (shadow) {
      // The shadow lift is larger for dark pixels. At level 100 a black pixel gains 100 / 1 × 2.56
      // = 256 and turns white, while a mean of 255 gains 100 / 256 × 2.56 = 1.
      const double lift = (g * 100.0f / static_cast<float>(intMean(p) + 1)) * 2.56;
      for (int c = 0; c < 3; ++c) p[c] = storeClamped(p[c] + lift);
    } else {
      // Plain gain scales every channel: level 150 turns 100 into 150, and 200 into 255 after the
      // clamp.
      for (int c = 0; c < 3; ++c) p[c] = storeClamped(double(p[c]) * g);
    }
  });
}

void channelGain(cv::Mat& image, const cv::Rect& region, int level, int channel) {
  // Unlike gain, the factor here is computed in double; channel is the stored index 0..2.
  const double g = level * 0.01;
  forEachPixel(image, region,
               [&](cv::Vec3b& p) { p[channel] = storeClamped(double(p[channel]) * g); });
}

// Levels outside 1..8 leave the picture alone; levels 7 and 8 rotate the channels without looking
// at their values.
void dominantChannel(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1 || level > 8) return;
  forEachPixel(image, region, [&](cv::Vec3b& p) {
    const cv::Vec3b in = p;
    // Level 7 gives blue the green value, green the red value and red the blue value; level 8
    // turns the other way.
    if (level == 7) return void(p = cv::Vec3b(in[1], in[2], in[0]));
    if (level == 8) return void(p = cv::Vec3b(in[2], in[0], in[1]));
    int d = 0;  // blue, then green, then red; a later channel wins ties
    if (in[1] >= in[d]) d = 1;
    if (in[2] >= in[d]) d = 2;
    const int kind = (level - 1) % 3;  // 0 keep, 1 next, 2 previous
    const int target = kind == 0 ? d : kind == 1 ? (d + 1) % 3 : (d + 2) % 3;
    // Levels 4 to 6 fill the other two channels with half the sum of the non-dominant channels;
    // levels 1 to 3 fill them with zero. Example: 10, 200, 50 at level 5 has d = 1, target 2 and
    // others 30, so it becomes 30, 30, 200.
    const uchar others =
        level >= 4 ? static_cast<uchar>((int(in[0]) + in[1] + in[2] - in[d]) * 0.5) : 0;
    p = cv::Vec3b::all(others);
    p[target] = in[d];
  });
}

}  // namespace zv::reference::tone

// ---- cells ----
namespace zv::reference::cells {
namespace {

// The picture is reduced to 320 × 200, which 8 × 8 cells tile exactly as 40 × 25.
constexpr int kSmallWidth = 320;
constexpr int kSmallHeight = 200;
constexpr int kCell = 8;
constexpr int kGlyphCount = 27;

// The sum of absolute channel differences, at most 765.
int distance(const cv::Vec3b& a, const cv::Vec3b& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

int nearestPaletteIndex(const cv::Vec3b& p) {
  // Starts at 766, above any distance, so entry 0 is always a candidate; the strict less-than
  // keeps the lower index on ties.
  int best = 766, index = 0;
  for (int i = 0; i < 16; ++i) {
    const int d = distance(p, paletteColors()[i]);
    if (d < best) best = d, index = i;
  }
  return index;
}

// The two most frequent palette indices of a cell (ties: the lower index).
std::pair<int, int> twoMostFrequent(const cv::Mat& indices, const cv::Rect& cell) {
  std::array<int, 16> count{};
  for (int y = cell.y; y < cell.br().y; ++y)
    for (int x = cell.x; x < cell.br().x; ++x) ++count[indices.at<uchar>(y, x)];
  int first = 0;
  for (int i = 1; i < 16; ++i)
    if (count[i] > count[first]) first = i;
  // The runner-up starts at the first index other than the winner, and the strict greater-than
  // keeps the lower index on ties. A one-colour cell gets the lowest unused index.
  int second = first == 0 ? 1 : 0;
  for (int i = 0; i < 16; ++i)
    if (i != first && count[i] > count[second]) second = i;
  return {first, second};
}

// True only when all three channels differ, so a pixel sharing even one channel value with a
// colour is left as it is.
bool differsInEveryChannel(const cv::Vec3b& p, const cv::Vec3b& q) {
  return p[0] != q[0] && p[1] != q[1] && p[2] != q[2];
}

void pullCellToTwoColors(cv::Mat& small, const cv::Mat& indices, const cv::Rect& cell) {
  const auto [first, second] = twoMostFrequent(indices, cell);
  const cv::Vec3b a = paletteColors()[first], b = paletteColors()[second];
  for (int y = cell.y; y < cell.br().y; ++y)
    for (int x = cell.x; x < cell.br().x; ++x) {
      cv::Vec3b& p = small.at<cv::Vec3b>(y, x);
      // Pixels matching either kept colour in some channel stay. The rest take the nearer kept
      // colour, or the most frequent one on a tie.
      if (differsInEveryChannel(p, a) && differsInEveryChannel(p, b))
        p = distance(p, b) < distance(p, a) ? b : a;
    }
}

// The glyph for brightness g (0..255): its index 0..26, by the table of bands.
int glyphIndex(int g) {
  static constexpr int kUpper[kGlyphCount] = {25,  37,  50,  63,  76,  82,  88,  95,  101,
                                              107, 114, 120, 127, 133, 139, 146, 152, 158,
                                              165, 171, 178, 190, 197, 203, 216, 229, 255};
  // The first band whose upper bound is at least g wins: g = 100 gives index 8, whose bound is
  // 101.
  for (int i = 0; i < kGlyphCount; ++i)
    if (g <= kUpper[i]) return i;
  return kGlyphCount - 1;
}

// Glyph k inks the first round(64 k / 26) spiral positions: 0 none, 26 all.
bool glyphInks(int glyph, int spiralPosition) {
  // 64 k / 26 never ends in a half, so adding 13 before the integer division rounds to nearest: k
  // = 1 gives 77 / 26 = 2, inking positions 0 and 1.
  return spiralPosition < (64 * glyph + 13) / 26;
}

struct CellSums {
  double total = 0;  // all channels, scaled to 64 pixels
  // Each channel's sum, scaled to 64 pixels the same way.
  cv::Vec3d channel;
};

CellSums sumCell(const cv::Mat& image, const cv::Rect& inside) {
  CellSums s;
  for (int y = inside.y; y < inside.br().y; ++y)
    for (int x = inside.x; x < inside.br().x; ++x) {
      const cv::Vec3b p = image.at<cv::Vec3b>(y, x);
      for (int c = 0; c < 3; ++c) s.channel[c] += p[c];
    }
  // A cell cut by the picture edge has fewer pixels. Scaling to 64 makes its sums match a full
  // cell's, so a 4 × 8 part counts twice.
  const double scale = 64.0 / inside.area();
  s.channel *= scale;
  s.total = s.channel[0] + s.channel[1] + s.channel[2];
  return s;
}

void drawCell(cv::Mat& image, const cv::Rect& cell, int level) {
  const cv::Rect inside = cell & cv::Rect({}, image.size());
  const CellSums s = sumCell(image, inside);
  // Levels 1 and 2 ink spiral positions 0 to n, always including position 0. An all-white cell has
  // total 48960 and n = 63, so all 64 positions are inked.
  const int n = static_cast<int>((s.total + 3) * (1.0 / 768));
  // Brightness 0..255 for the glyph bands: 64 pixels times 3 channels is 192.
  const int g = static_cast<int>(s.total * (1.0 / 192));
  const cv::Vec3b mean(static_cast<uchar>(s.channel[0] / 64), static_cast<uchar>(s.channel[1] / 64),
                       static_cast<uchar>(s.channel[2] / 64));
  // Levels 1 and 3 ink white, and levels 2 and 4 ink the cell's mean colour; the rest of the cell
  // turns black.
  const cv::Vec3b ink = (level == 1 || level == 3) ? cv::Vec3b::all(255) : mean;
  for (int i = 0; i < 64; ++i) {
    const cv::Point at = cell.tl() + cellSpiralPoint(i);
    // Spiral points outside the clipped cell are skipped.
    if (!inside.contains(at)) continue;
    const bool inked = level <= 2 ? i <= n : glyphInks(glyphIndex(g), i);
    image.at<cv::Vec3b>(at) = inked ? ink : cv::Vec3b(0, 0, 0);
  }
}

}  // namespace

// Built once on the first call; every caller gets the same array.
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

// Works on the whole picture, whatever the region. It shrinks linearly to 320 × 200 and maps each
// pixel to its nearest palette colour; at level 2 each 8 × 8 cell is then limited to two colours.
// Nearest-neighbour scaling brings the result back to the picture's size, so each small pixel
// becomes a block.
void paletteReduce(cv::Mat& image, int level) {
  cv::Mat small;
  cv::resize(image, small, {kSmallWidth, kSmallHeight}, 0, 0, cv::INTER_LINEAR);
  cv::Mat indices(small.size(), CV_8U);
  for (int y = 0; y < small.rows; ++y)
    for (int x = 0; x < small.cols; ++x) {
      const int i = nearestPaletteIndex(small.at<cv::Vec3b>(y, x));
      indices.at<uchar>(y, x) = static_cast<uchar>(i);
      small.at<cv::Vec3b>(y, x) = paletteColors()[i];
    }
  if (level == 2)
    for (int y = 0; y < kSmallHeight; y += kCell)
      for (int x = 0; x < kSmallWidth; x += kCell)
        pullCellToTwoColors(small, indices, {x, y, kCell, kCell});
  cv::resize(small, image, image.size(), 0, 0, cv::INTER_NEAREST);
}

// A square spiral from (3, 3): legs of 1, 1, 2, 2, 3, 3, ... steps, turning right, down, left, up.
// It is cut at 64 points, covering the 8 × 8 cell once and ending at (0, 7).
cv::Point cellSpiralPoint(int i) {
  static const std::array<cv::Point, 64> kSpiral = [] {
    std::array<cv::Point, 64> s;
    const cv::Point step[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};  // right, down, left, up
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

// Levels outside 1..4 draw nothing. Cells start at the region's corner in steps of 8 and are
// clipped to the picture, not to the region, so a cell overhanging the region's right or bottom
// edge still draws there.
void cellArt(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1 || level > 4) return;
  for (int y = region.y; y < region.br().y; y += kCell)
    for (int x = region.x; x < region.br().x; x += kCell)
      drawCell(image, {x, y, kCell, kCell}, level);
}

}  // namespace zv::reference::cells

// ---- maps ----
namespace zv::reference::maps {
namespace {

// Any channel differing by at least threshold makes an edge; threshold 0 makes every pair an edge.
bool isEdge(const cv::Vec3b& p, const cv::Vec3b& q, int threshold) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(p[c] - q[c]) >= threshold) return true;
  return false;
}

// Channel 1 tests red, 2 green and 3 blue (stored indices 2, 1, 0); any other value tests the
// truncated mean.
int testedValue(const cv::Vec3b& p, int channel) {
  switch (channel) {
    case 1:
      return p[2];
    case 2:
      return p[1];
    case 3:
      return p[0];
    default:
      return static_cast<int>((double(p[0]) + p[1] + p[2]) / 3.0);
  }
}

}  // namespace

void flatEdgeMap(cv::Mat& image, const cv::Rect& region, int level, int edgeColorMode) {
  // Works inside the region on a copy of it, so comparisons always use the original pixels.
  const cv::Mat in = image(region).clone();
  // Mode 0 keeps flat pixels with black edges; mode 1 gives white flats with black edges; mode 2
  // keeps flats with white edges; mode 3 gives black flats with white edges.
  const bool flatKeeps = edgeColorMode == 0 || edgeColorMode == 2;
  const cv::Vec3b flatColor = edgeColorMode == 1 ? cv::Vec3b::all(255) : cv::Vec3b::all(0);
  const cv::Vec3b edgeColor = edgeColorMode >= 2 ? cv::Vec3b::all(255) : cv::Vec3b::all(0);
  cv::Mat out = image(region);
  for (int y = 0; y < in.rows; ++y)
    for (int x = 0; x < in.cols; ++x) {
      const cv::Vec3b p = in.at<cv::Vec3b>(y, x);
      // The region's first column has no left neighbour, so it is never a horizontal edge.
      const bool edge = x > 0 && isEdge(p, in.at<cv::Vec3b>(y, x - 1), level);
      out.at<cv::Vec3b>(y, x) = edge ? edgeColor : flatKeeps ? p : flatColor;
    }
  // The column pass only adds edges, comparing each pixel with the one above; row 0 is never a
  // vertical edge.
  for (int x = 0; x < in.cols; ++x)
    for (int y = 1; y < in.rows; ++y)
      if (isEdge(in.at<cv::Vec3b>(y, x), in.at<cv::Vec3b>(y - 1, x), level))
        out.at<cv::Vec3b>(y, x) = edgeColor;
}

// Builds up, across calls, a picture of pixels that have passed the test. The collection lives in
// collect and is dropped when the picture's size or the level changes, but not when the channel
// changes.
void thresholdCollect(cv::Mat& image, const cv::Rect& region, int level, int channel,
                      CollectState& collect) {
  if (collect.image.size() != image.size() || level != collect.previousLevel)
    collect.image = cv::Mat::zeros(image.size(), CV_8UC3);
  collect.previousLevel = level;
  for (int y = region.y; y < region.br().y; ++y) {
    cv::Vec3b* p = image.ptr<cv::Vec3b>(y);
    cv::Vec3b* kept = collect.image.ptr<cv::Vec3b>(y);
    for (int x = region.x; x < region.br().x; ++x) {
      // Level 0 keeps every pixel, since tested values are never negative.
      if (testedValue(p[x], channel) >= level) kept[x] = p[x];
      // The picture shows the collected pixel wherever that pixel tests above zero, and its own
      // pixel otherwise.
      if (testedValue(kept[x], channel) > 0) p[x] = kept[x];
    }
  }
}

}  // namespace zv::reference::maps

// ---- memory ----
namespace zv::reference::memory {
namespace {

using Ints = cv::Vec3i;  // blue, green, red

int intMean(const Ints& p) {
  return (p[0] + p[1] + p[2]) / 3;
}

Ints ints(const cv::Vec3b& p) {
  return {p[0], p[1], p[2]};
}

cv::Vec3b bytes(const Ints& q) {
  return cv::Vec3b(static_cast<uchar>(q[0]), static_cast<uchar>(q[1]), static_cast<uchar>(q[2]));
}

// The range box, widened by t on every side.
bool inWidenedRange(const Ints& p, const ColorRange& r, int t) {
  return r.blueMin - t <= p[0] && p[0] <= r.blueMax + t && r.greenMin - t <= p[1] &&
         p[1] <= r.greenMax + t && r.redMin - t <= p[2] && p[2] <= r.redMax + t;
}

bool nearReference(int mean, const ColorRange& r, int t) {
  // The reference brightness is the truncated mean of the three minima: minima 30, 60 and 90 with
  // t = 5 accept means 55..65.
  const int k = (r.redMin + r.greenMin + r.blueMin) / 3;
  return k - t <= mean && mean <= k + t;
}

// Rules 0 to 5 of the memory: whether p replaces the remembered q.
bool memoryTakes(const Ints& p, const Ints& q, const MemoryRuleSettings& s) {
  const int mc = intMean(p), mq = intMean(q), t = s.tolerance;
  switch (s.rule) {
    case 0:
      // Rule 0 takes pixels whose mean is above the memory's mean minus t, and rule 1 those below
      // it plus t. Rules 3 and 4 compare the mean with t itself.
      return mq - t < mc;
    case 1:
      return mc < mq + t;
    case 2:
      return inWidenedRange(p, s.range, t);
    case 3:
      return t <= mc;
    case 4:
      return mc <= t;
    case 5:
      return nearReference(mc, s.range, t);
    default:
      return false;
  }
}

// The trail's rules: as the memory's, but rules 2 to 5 also need the trail
// pixel not to pass already, and 6 always takes.
bool trailTakes(const Ints& p, const Ints& q, const MemoryRuleSettings& s) {
  const int mc = intMean(p), mt = intMean(q), t = s.tolerance;
  switch (s.rule) {
    case 0:
      return mt - t < mc;
    case 1:
      return mc < mt + t;
    case 2:
      return inWidenedRange(p, s.range, t) && !inWidenedRange(q, s.range, t);
    case 3:
      // Rules 3 and 4 take only when the pixel passes and the trail pixel does not: at t = 100, a
      // mean of 120 replaces a trail mean of 80 but not one of 110.
      return t <= mc && mt < t;
    case 4:
      return mc <= t && t < mt;
    case 5:
      return nearReference(mc, s.range, t) && !nearReference(mt, s.range, t);
    default:
      return true;
  }
}

}  // namespace

// The memory keeps one int triple per pixel. When the picture size changes it is reset to zeros
// and seeded from the region only.
void memoryImage(cv::Mat& image, const cv::Rect& region, const MemoryRuleSettings& settings,
                 int currentFrame, MemoryState& memory) {
  if (memory.planes.size() != image.size()) {
    memory.planes = cv::Mat::zeros(image.size(), CV_32SC3);
    image(region).convertTo(memory.planes(region), CV_32SC3);
  }
  // Rule 6 averages only when the frame number changes, so repeated calls on one frame leave the
  // memory as it is.
  const bool newFrame = currentFrame != memory.previousFrame;
  memory.previousFrame = currentFrame;
  for (int y = region.y; y < region.br().y; ++y) {
    cv::Vec3b* p = image.ptr<cv::Vec3b>(y);
    Ints* q = memory.planes.ptr<Ints>(y);
    for (int x = region.x; x < region.br().x; ++x) {
      const Ints pi = ints(p[x]);
      if (settings.rule == 6) {
        if (newFrame)
          q[x] = Ints(int((q[x][0] + pi[0]) * 0.5), int((q[x][1] + pi[1]) * 0.5),
                      int((q[x][2] + pi[2]) * 0.5));
      } else if (memoryTakes(pi, q[x], settings)) {
        q[x] = pi;
      }
      // The picture always shows the memory, whether or not it changed.
      p[x] = bytes(q[x]);
    }
  }
}

// With no frames or a level below 1, the picture is left alone. frames[0] seeds the trail, and at
// most level frames are folded in, frame k weighted (n - k) / n: at level 4 the weights are 1,
// 0.75, 0.5 and 0.25.
void frameTrail(cv::Mat& image, const cv::Rect& region, int level,
                const MemoryRuleSettings& settings, bool fade, const std::vector<cv::Mat>& frames) {
  if (frames.empty() || level < 1) return;
  cv::Mat trail;
  frames[0](region).convertTo(trail, CV_32SC3);
  const int n = level;
  const int count = std::min<int>(n, static_cast<int>(frames.size()));
  for (int k = 0; k < count; ++k) {
    const double w = double(n - k) / n;
    // The rest weight is float while w stays double, so the sum mixes both precisions.
    const float rest = static_cast<float>(1.0 - w);
    for (int y = 0; y < region.height; ++y) {
      const cv::Vec3b* p = frames[k].ptr<cv::Vec3b>(region.y + y) + region.x;
      Ints* t = trail.ptr<Ints>(y);
      for (int x = 0; x < region.width; ++x) {
        const Ints pi = ints(p[x]);
        // trailTakes decides per pixel; frame 0 first meets the trail it seeded.
        if (!trailTakes(pi, t[x], settings)) continue;
        if (!fade)
          t[x] = pi;
        else
          for (int c = 0; c < 3; ++c) t[x][c] = static_cast<int>(w * pi[c] + rest * t[x][c]);
      }
    }
  }
  // convertTo saturates, and folded values stay in 0..255 as weighted mixes of bytes.
  trail.convertTo(image(region), CV_8UC3);
}

}  // namespace zv::reference::memory

// ---- warps ----
namespace zv::reference::warps {
namespace {

// A is compared with the angle from horizontal, D and h give the rectangle's reach, and R divides
// as the disc radius. cx and cy are the centre, and w and h bound the clamped source.
struct DiscSource {
  double A, D, R;
  int cx, cy, w, h;
};

// Scales a point's offset from the centre by e / R. e is the distance to the rectangle's side in
// that direction: D / 2 / cos φ toward the sides, h / 2 / sin φ toward the top or bottom. On an 80
// × 40 picture at level 1 (centre 39, 19, R = 20), the point (49, 19) has φ = 0, e = 40 and scale
// 2, so it reads (59, 19).
cv::Point discSource(const DiscSource& d, int x, int y) {
  const double dx = x - d.cx, dy = d.cy - y, dist = std::sqrt(dx * dx + dy * dy);
  // The centre maps to itself, which avoids dividing by zero.
  if (dist == 0) return {x, y};
  const double phi = std::acos(std::abs(dx) / dist);
  const double e =
      phi <= d.A ? (d.D * 0.5) / (std::abs(dx) / dist) : (d.h / (std::abs(y - d.cy) / dist)) * 0.5;
  const double s = e / d.R;
  return {std::clamp(static_cast<int>(dx * s + d.cx), 0, d.w - 1),
          std::clamp(static_cast<int>((y - d.cy) * s + d.cy), 0, d.h - 1)};
}

bool inDisc(const DiscSource& d, int x, int y) {
  const double dx = x - d.cx, dy = d.cy - y;
  return std::sqrt(dx * dx + dy * dy) <= d.R;
}

// Reads the 2 × 2 block at (x0, y0); the caller keeps sx below w - 1 and sy below h - 1, so the
// block stays inside. The result is truncated.
cv::Vec3b bilinearAt(const cv::Mat& src, double sx, double sy) {
  const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
  const double fx = sx - x0, fy = sy - y0;
  const cv::Vec3b *a = src.ptr<cv::Vec3b>(y0) + x0, *b = src.ptr<cv::Vec3b>(y0 + 1) + x0;
  cv::Vec3b out;
  for (int c = 0; c < 3; ++c)
    out[c] = static_cast<uchar>((a[0][c] * (1 - fx) + a[1][c] * fx) * (1 - fy) +
                                (b[0][c] * (1 - fx) + b[1][c] * fx) * fy);
  return out;
}

}  // namespace

void discWarp(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1 || level > 4) return;
  const int w = image.cols, h = image.rows;
  // Levels 1 and 3 stretch the disc over the full width, with the angle at the picture's diagonal;
  // levels 2 and 4 use 45 degrees and the height. Levels 3 and 4 also blacken region pixels
  // outside the disc.
  const bool wholePicture = level == 1 || level == 3;
  const DiscSource d{wholePicture ? std::atan(double(h) / w) : 0.7853982,
                     double(wholePicture ? w : h),
                     0.5 * std::min(w, h),
                     static_cast<int>(w * 0.5 - 1),
                     static_cast<int>(h * 0.5 - 1),
                     w,
                     h};
  // Sources are read from a copy, so warped pixels are never read again; only region pixels are
  // written.
  const cv::Mat in = image.clone();
  for (int y = region.y; y < region.br().y; ++y)
    for (int x = region.x; x < region.br().x; ++x) {
      if (inDisc(d, x, y))
        image.at<cv::Vec3b>(y, x) = in.at<cv::Vec3b>(discSource(d, x, y));
      else if (level >= 3)
        image.at<cv::Vec3b>(y, x) = cv::Vec3b(0, 0, 0);
    }
}

// Each pixel within radius L of the centre takes the pixel f tan(asin(r / L)) from the centre in
// the same direction. With focus 10, radius 20 and r = 12: z = asin 0.6, tan z = 0.75, rho = 8.25.
// Pixels farther than L keep the target's start, either the picture or black.
void lensWarp(cv::Mat& image, const cv::Rect& region, const LensSettings& lens) {
  const int w = image.cols, h = image.rows;
  cv::Mat target = lens.keepPicture ? image.clone() : cv::Mat::zeros(image.size(), CV_8UC3);
  const int cx = static_cast<int>(w * 0.5 - 1), cy = static_cast<int>(h * 0.5 - 1);
  const double f = lens.focus + 1, L = lens.radius;
  for (int y = region.y; y < region.br().y; ++y)
    for (int x = region.x; x < region.br().x; ++x) {
      const float dx = static_cast<float>(cx - x), dy = static_cast<float>(cy - y);
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r > L) continue;
      // cos(acos(-dx / r)) and sin(asin(-dy / r)) are the unit direction;
      // sqrt((f / cos z)^2 - f^2) with z = asin(r / L) is f tan z.
      double rho = 0, ux = 0, uy = 0;
      if (r > 0) {
        const double z = std::asin(r / L);
        rho = std::sqrt(std::pow(f / std::cos(z), 2) - f * f);
        ux = -dx / r;
        uy = -dy / r;
      }
      const double sx = ux * rho + cx, sy = uy * rho + cy;
      // Near r = L, cos z approaches zero and rho grows huge or infinite. Non-finite sources are
      // skipped here, and huge ones fail the bounds tests below.
      if (!std::isfinite(sx) || !std::isfinite(sy)) continue;
      if (lens.bilinear) {
        if (sx >= 0 && sx < w - 1 && sy >= 0 && sy < h - 1)
          target.at<cv::Vec3b>(y, x) = bilinearAt(image, sx, sy);
      } else {
        // Truncated toward zero, so a source just left of or above the
        // picture still reads its first column or row.
        if (sx > -1 && sy > -1 && sx < w && sy < h)
          target.at<cv::Vec3b>(y, x) =
              image.at<cv::Vec3b>(static_cast<int>(sy), static_cast<int>(sx));
      }
    }
  // Sources were read from image throughout, so it is only replaced now.
  target.copyTo(image);
}

}  // namespace zv::reference::warps

// ---- statistics ----
namespace zv::reference::statistics {
namespace {

// The panel layout: a 640 × 512 picture on the left, with a panel 280 wide beside it.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 512;
constexpr int kPanelWidth = 280;
constexpr int kPanelRows = 498;  // rows 1 to 498 of the side panel

// Running maximum, minimum and sum of one quantity.
struct Tally {
  // An empty area keeps max 0, min 255 and sum 0.
  int max = 0, min = 255;
  long long sum = 0;
  void add(int v) {
    max = std::max(max, v);
    min = std::min(min, v);
    sum += v;
  }
};

}  // namespace

// Returns 15 values: max, min and sum / meanDivisor (truncated) for brightness, deviation, red,
// green and blue in turn. The divisor is the caller's choice, so row and column calls divide by
// the full picture width or height, not by the area.
Statistics pictureStatistics(const cv::Mat& image, const cv::Rect& area, double meanDivisor) {
  std::array<Tally, 5> t;  // brightness, deviation, red, green, blue
  for (int y = area.y; y < area.br().y; ++y) {
    const cv::Vec3b* p = image.ptr<cv::Vec3b>(y);
    for (int x = area.x; x < area.br().x; ++x) {
      const int b = p[x][0], g = p[x][1], r = p[x][2];
      const int m = (b + g + r) / 3;
      t[0].add(m);
      // Deviation is the mean absolute distance of the channels from the truncated mean, itself
      // truncated: 200, 100, 60 gives m = 120 and (80 + 20 + 60) / 3 = 53.
      t[1].add((std::abs(m - b) + std::abs(m - g) + std::abs(m - r)) / 3);
      t[2].add(r);
      t[3].add(g);
      t[4].add(b);
    }
  }
  Statistics s{};
  for (int k = 0; k < 5; ++k) {
    s[3 * k] = t[k].max;
    s[3 * k + 1] = t[k].min;
    s[3 * k + 2] = static_cast<int>(t[k].sum / meanDivisor);
  }
  return s;
}

// Brightness bars are grey at their own value and deviation is mid grey. Red, green and blue are
// set in the Scalar's blue, green, red order, and indices past 14 are mid grey.
cv::Scalar statisticColor(int i, int v) {
  switch (i / 3) {
    case 0:
      return cv::Scalar(v, v, v);
    case 1:
      return cv::Scalar(127, 127, 127);
    case 2:
      return cv::Scalar(0, 0, v);
    case 3:
      return cv::Scalar(0, v, 0);
    case 4:
      return cv::Scalar(v, 0, 0);
    default:
      return cv::Scalar(127, 127, 127);  // bars 16 to 20
  }
}

// Expects a 640 × 512 output, and its statistics cover that whole picture. The panel, cut to 280 ×
// 498, goes to its right, one row down. Each switched-on statistic draws a bar 8 rows high from x
// 650 to 650 + value, 23 rows apart.
cv::Mat statisticsSidePanel(const cv::Mat& output, const cv::Mat& panel,
                            const GraphSwitches& switches) {
  cv::Mat out = cv::Mat::zeros(kPictureHeight, kPictureWidth + kPanelWidth, CV_8UC3);
  output.copyTo(out.colRange(0, kPictureWidth));
  const Statistics s = pictureStatistics(output, {0, 0, kPictureWidth, kPictureHeight},
                                         double(kPictureWidth) * kPictureHeight);
  if (!panel.empty()) {
    const cv::Rect part(0, 0, std::min(panel.cols, kPanelWidth), std::min(panel.rows, kPanelRows));
    panel(part).copyTo(out(part + cv::Point(kPictureWidth, 1)));
  }
  for (int i = 0; i < kGraphSwitchCount; ++i) {
    if (!switches[i]) continue;
    // Switches past the statistics draw with value 0, so their bar starts and ends at x 650.
    const int v = i < kStatisticCount ? s[i] : 0;
    cv::rectangle(out, {650, 20 + 23 * i}, {650 + v, 27 + 23 * i}, statisticColor(i, v),
                  cv::FILLED);
  }
  return out;
}

// Levels other than 1 and 2 draw nothing. All statistics are gathered before the first line is
// drawn, so lines never feed later values.
void profileGraph(cv::Mat& image, const cv::Rect& region, int level,
                  const GraphSwitches& switches) {
  if (level != 1 && level != 2) return;
  const int w = image.cols, h = image.rows;
  // Pictures narrower than 256 scale values by w / 256, so 255 stays inside; wider pictures draw
  // unscaled.
  const float scaleX = w < 256 ? w * 0.00390625f : 1.0f;
  const float scaleY = h < 256 ? h * 0.00390625f : 1.0f;
  const int bottom = h - 1;
  const bool rows = level == 1;
  const int lines = rows ? region.height : region.width;
  std::vector<Statistics> stats(lines);
  for (int k = 0; k < lines; ++k)
    stats[k] = rows ? pictureStatistics(image, {region.x, region.y + k, region.width, 1}, w)
                    : pictureStatistics(image, {region.x + k, region.y, 1, region.height}, h);
  Statistics previous{};
  for (int k = 0; k < lines; ++k) {
    for (int i = 0; i < kStatisticCount; ++i) {
      if (!switches[i]) continue;
      // Each line joins the previous row's or column's value to this one. previous starts at zero,
      // so the first line starts at the edge.
      const int v = stats[k][i], p = previous[i];
      if (rows)
        cv::line(image, {static_cast<int>(p * scaleX), region.y + k},
                 {static_cast<int>(v * scaleX), region.y + k}, statisticColor(i, v), 1, cv::LINE_8);
      else
        cv::line(image, {region.x + k, static_cast<int>(bottom - p * scaleY)},
                 {region.x + k, static_cast<int>(bottom - v * scaleY)}, statisticColor(i, v), 1,
                 cv::LINE_8);
    }
    previous = stats[k];
  }
}

namespace {

// The chart's proportions, from the picture's size.
struct ChartScale {
  float bottom, o1, o2, o4, o6;
  float third;     // 0.3 x the shorter side
  float perValue;  // the shorter side / 850: rows per unit of a statistic
  float aspect;    // width / height for a portrait picture, else 1
  float ninetyPercentWidth;
};

// Casts truncate the offsets to whole pixels. For h = 400 and w = 600: bottom 399, o1 4, o2 8, o4
// 16, o6 24, third 120, perValue about 0.47, aspect 1, ninetyPercentWidth 540.
ChartScale chartScale(int w, int h) {
  const float shorter = static_cast<float>(h > w ? w : h);
  return {static_cast<float>(static_cast<int>(h - 1)),
          static_cast<float>(static_cast<int>(h * 0.01)),
          static_cast<float>(static_cast<int>(h * 0.02)),
          static_cast<float>(static_cast<int>(h * 0.04)),
          static_cast<float>(static_cast<int>(h * 0.06)),
          0.3f * shorter,
          static_cast<float>(shorter * 0.001176470588235294),
          h > w ? static_cast<float>(w) / static_cast<float>(h) : 1.0f,
          0.9f * static_cast<float>(w)};
}

// For each switched-on statistic, draws a vertical step in one column from the previous value to
// the current one, rising from base by perValue per unit.
void chartCurve(cv::Mat& canvas, int column, float base, const Statistics& previous,
                const Statistics& now, const GraphSwitches& switches, float perValue) {
  for (int i = 0; i < kStatisticCount; ++i)
    if (switches[i])
      cv::line(canvas, {column, static_cast<int>(base - previous[i] * perValue)},
               {column, static_cast<int>(base - now[i] * perValue)}, statisticColor(i, now[i]), 1,
               cv::LINE_8);
}

}  // namespace

// Draws on a flat-coloured canvas that finally replaces the whole picture. Row statistics go in
// one band at column y × aspect and column statistics in a lower band, with two black separator
// lines. Bars of whole-picture statistics go above both bands. All statistics read the untouched
// picture, since drawing goes to the canvas.
void rowChart(cv::Mat& image, const cv::Rect& region, const GraphSwitches& switches) {
  const int w = image.cols, h = image.rows;
  const ChartScale c = chartScale(w, h);
  cv::Mat canvas(image.size(), CV_8UC3, cv::Scalar(196, 196, 40));
  Statistics previous{};
  for (int y = region.y; y < region.br().y; ++y) {
    const Statistics now = pictureStatistics(image, {region.x, y, region.width, 1}, w);
    // A portrait picture squeezes its rows into the narrower width, since aspect is w / h.
    chartCurve(canvas, static_cast<int>(y * c.aspect), c.bottom - c.o4 - c.third, previous, now,
               switches, c.perValue);
    previous = now;
  }
  previous = {};
  for (int x = region.x; x < region.br().x; ++x) {
    const Statistics now = pictureStatistics(image, {x, region.y, 1, region.height}, h);
    chartCurve(canvas, x, c.bottom - c.o2, previous, now, switches, c.perValue);
    previous = now;
  }
  for (float row : {c.bottom - c.o2 - c.third - c.o1, c.bottom - c.o4 - 2 * c.third - c.o1})
    cv::line(canvas, {0, static_cast<int>(row)}, {w - 1, static_cast<int>(row)},
             cv::Scalar(0, 0, 0), 1, cv::LINE_8);
  const Statistics whole = pictureStatistics(image, {0, 0, w, h}, double(w) * h);
  const float base = c.bottom - c.o6 - 2 * c.third;
  for (int k = 1; k <= kGraphSwitchCount; ++k) {
    if (!switches[k - 1]) continue;
    const int v = k <= kStatisticCount ? whole[k - 1] : 0;
    // Bar k spans from 0.9 w (0.05 k - 0.025) to 0.9 w × 0.05 k: at w = 600, bar 1 covers x 13 to
    // 27.
    cv::rectangle(
        canvas,
        {static_cast<int>(c.ninetyPercentWidth * (0.05 * k - 0.025)), static_cast<int>(base)},
        {static_cast<int>(c.ninetyPercentWidth * (0.05 * k)),
         static_cast<int>(base - v * c.perValue)},
        statisticColor(k - 1, v), cv::FILLED);
  }
  canvas.copyTo(image);
}

}  // namespace zv::reference::statistics

namespace zv {
namespace {

// Pictures with plenty of extreme channels, so clamps and truncations show.
cv::Mat randomPicture(std::mt19937& rng, cv::Size size) {
  cv::Mat m(size, CV_8UC3);
  std::uniform_int_distribution<int> any(0, 255), kind(0, 5);
  for (int y = 0; y < m.rows; ++y)
    for (int x = 0; x < m.cols; ++x)
      for (int k = 0; k < 3; ++k) {
        const int t = kind(rng);
        m.at<cv::Vec3b>(y, x)[k] = static_cast<uchar>(t == 0 ? 0 : t == 1 ? 255 : any(rng));
      }
  return m;
}

// Every third picture is wide enough for runs of sixteen pixels and their
// leftovers; a quarter of the regions are the whole picture.
struct Trial {
  cv::Mat picture;
  cv::Rect region;
};

// Corners are drawn inclusive and turned into a width of r - l + 1, so regions are never empty;
// trials divisible by 4 use the whole picture.
Trial randomTrial(std::mt19937& rng, int trial) {
  std::uniform_int_distribution<int> side(1, 40), wide(16, 90);
  const cv::Size size(trial % 3 == 0 ? wide(rng) : side(rng), side(rng));
  Trial t{randomPicture(rng, size), {0, 0, size.width, size.height}};
  if (trial % 4 != 0) {
    std::uniform_int_distribution<int> xs(0, size.width - 1), ys(0, size.height - 1);
    int l = xs(rng), r = xs(rng), top = ys(rng), b = ys(rng);
    if (l > r) std::swap(l, r);
    if (top > b) std::swap(top, b);
    t.region = {l, top, r - l + 1, b - top + 1};
  }
  return t;
}

// Both bounds are inclusive.
int between(std::mt19937& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

GraphSwitches randomSwitches(std::mt19937& rng) {
  GraphSwitches s{};
  // Each switch is on with chance 1/3.
  for (bool& on : s) on = between(rng, 0, 2) == 0;
  return s;
}

// Runs `slot` and `reference` on copies of random pictures and asks for the
// same bytes.
template <typename Slot, typename Reference>
void expectSameBytes(unsigned seed, Slot slot, Reference reference) {
  std::mt19937 rng(seed);
  for (int trial = 0; trial < 60; ++trial) {
    const Trial t = randomTrial(rng, trial);
    const unsigned parameters = rng();
    cv::Mat fast = t.picture.clone(), plain = t.picture.clone();
    std::mt19937 a(parameters), b(parameters);
    slot(fast, t.region, a);
    reference(plain, t.region, b);
    ASSERT_EQ(fast.size(), plain.size());
    ASSERT_EQ(cv::norm(fast, plain, cv::NORM_INF), 0.0)
        << "trial " << trial << " size " << t.picture.size() << " region " << t.region;
  }
}

TEST(PageTwoAgainstPlainLoops, CellArt) {
  expectSameBytes(
      26, [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) { cellArt(m, r, between(g, 1, 4)); },
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        reference::cells::cellArt(m, r, between(g, 1, 4));
      });
}

TEST(PageTwoAgainstPlainLoops, DiscWarp) {
  expectSameBytes(
      34, [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) { discWarp(m, r, between(g, 1, 4)); },
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        reference::warps::discWarp(m, r, between(g, 1, 4));
      });
}

// With radius 0, only the centre pixel passes the radius test, and it maps onto itself.
LensSettings randomLens(std::mt19937& g) {
  LensSettings lens;
  lens.focus = between(g, 0, 200);
  lens.radius = between(g, 0, 60);
  lens.keepPicture = between(g, 0, 1);
  lens.bilinear = between(g, 0, 1);
  return lens;
}

TEST(PageTwoAgainstPlainLoops, LensWarp) {
  expectSameBytes(
      39, [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) { lensWarp(m, r, randomLens(g)); },
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        reference::warps::lensWarp(m, r, randomLens(g));
      });
}

// Compares area statistics, and each column's statistics, with the reference, using divisors from
// 1 to 3000.
TEST(PageTwoAgainstPlainLoops, StatisticsOfAreas) {
  std::mt19937 rng(15);
  for (int trial = 0; trial < 60; ++trial) {
    const Trial t = randomTrial(rng, trial);
    const double divisor = between(rng, 1, 3000);
    EXPECT_EQ(pictureStatistics(t.picture, t.region, divisor),
              reference::statistics::pictureStatistics(t.picture, t.region, divisor));
    const std::vector<Statistics> columns = columnStatistics(t.picture, t.region, divisor);
    ASSERT_EQ(static_cast<int>(columns.size()), t.region.width);
    for (int x = 0; x < t.region.width; ++x)
      ASSERT_EQ(columns[x],
                reference::statistics::pictureStatistics(
                    t.picture, {t.region.x + x, t.region.y, 1, t.region.height}, divisor));
  }
}

TEST(PageTwoAgainstPlainLoops, ProfileGraph) {
  expectSameBytes(
      36,
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        const int level = between(g, 1, 2);
        profileGraph(m, r, level, randomSwitches(g));
      },
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        const int level = between(g, 1, 2);
        reference::statistics::profileGraph(m, r, level, randomSwitches(g));
      });
}

TEST(PageTwoAgainstPlainLoops, RowChart) {
  expectSameBytes(
      37, [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) { rowChart(m, r, randomSwitches(g)); },
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        reference::statistics::rowChart(m, r, randomSwitches(g));
      });
}

TEST(PageTwoAgainstPlainLoops, SidePanel) {
  std::mt19937 rng(40);
  for (int trial = 0; trial < 4; ++trial) {
    // These are the sizes the side panel works with.
    const cv::Mat output = randomPicture(rng, {640, 512});
    const cv::Mat panel = randomPicture(rng, {280, 498});
    const GraphSwitches on = randomSwitches(rng);
    EXPECT_EQ(cv::norm(statisticsSidePanel(output, panel, on),
                       reference::statistics::statisticsSidePanel(output, panel, on), cv::NORM_INF),
              0.0);
  }
}

MemoryRuleSettings randomRule(std::mt19937& g) {
  MemoryRuleSettings s;
  s.rule = between(g, 0, 6);
  // At least one rule in four has tolerance 0, so the strict comparisons are exercised at their
  // edge.
  s.tolerance = between(g, 0, 3) == 0 ? 0 : between(g, 0, 255);
  s.range.redMin = between(g, 0, 255);
  // Each maximum is drawn at or above its minimum.
  s.range.redMax = between(g, s.range.redMin, 255);
  s.range.greenMin = between(g, 0, 255);
  s.range.greenMax = between(g, s.range.greenMin, 255);
  s.range.blueMin = between(g, 0, 255);
  s.range.blueMax = between(g, s.range.blueMin, 255);
  return s;
}

// Earlier frames: the picture with some pixels changed at random.
std::vector<cv::Mat> randomFrames(const cv::Mat& picture, std::mt19937& g) {
  std::vector<cv::Mat> frames{picture.clone()};
  const int count = between(g, 1, 6);
  for (int k = 1; k < count; ++k) {
    cv::Mat f = frames.back().clone();
    for (int y = 0; y < f.rows; ++y)
      for (int x = 0; x < f.cols; ++x)
        if (between(g, 0, 1))
          f.at<cv::Vec3b>(y, x) = {static_cast<uchar>(between(g, 0, 255)),
                                   static_cast<uchar>(between(g, 0, 255)),
                                   static_cast<uchar>(between(g, 0, 255))};
    frames.push_back(f);
  }
  return frames;
}

TEST(PageTwoAgainstPlainLoops, FrameTrail) {
  expectSameBytes(
      23,
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        const int level = between(g, 1, 8);
        const MemoryRuleSettings rule = randomRule(g);
        // Fading is on in about three trials of four.
        const bool fade = between(g, 0, 3) != 0;
        frameTrail(m, r, level, rule, fade, randomFrames(m, g));
      },
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        const int level = between(g, 1, 8);
        const MemoryRuleSettings rule = randomRule(g);
        const bool fade = between(g, 0, 3) != 0;
        reference::memory::frameTrail(m, r, level, rule, fade, randomFrames(m, g));
      });
}

TEST(PageTwoAgainstPlainLoops, PaletteReduce) {
  expectSameBytes(
      25, [](cv::Mat& m, const cv::Rect&, std::mt19937& g) { paletteReduce(m, between(g, 1, 2)); },
      [](cv::Mat& m, const cv::Rect&, std::mt19937& g) {
        reference::cells::paletteReduce(m, between(g, 1, 2));
      });
}

TEST(PageTwoAgainstPlainLoops, BrightnessInvert) {
  expectSameBytes(
      21,
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        brightnessInvert(m, r, between(g, 1, 7));
      },
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        reference::tone::brightnessInvert(m, r, between(g, 1, 7));
      });
}

TEST(PageTwoAgainstPlainLoops, Gains) {
  expectSameBytes(
      27,
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        // Levels up to 10000 give gains up to 100, so clamping at 255 is common; channel 3 selects
        // the whole-pixel gain.
        const int level = between(g, 0, 10000), channel = between(g, 0, 3);
        const bool shadow = between(g, 0, 1);
        if (channel == 3)
          gain(m, r, level, shadow);
        else
          channelGain(m, r, level, channel);
      },
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        const int level = between(g, 0, 10000), channel = between(g, 0, 3);
        const bool shadow = between(g, 0, 1);
        if (channel == 3)
          reference::tone::gain(m, r, level, shadow);
        else
          reference::tone::channelGain(m, r, level, channel);
      });
}

TEST(PageTwoAgainstPlainLoops, FlatEdgeMap) {
  expectSameBytes(
      31,
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        const int level = between(g, 0, 255);
        flatEdgeMap(m, r, level, between(g, 0, 3));
      },
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        const int level = between(g, 0, 255);
        reference::maps::flatEdgeMap(m, r, level, between(g, 0, 3));
      });
}

TEST(PageTwoAgainstPlainLoops, ThresholdCollectOverPasses) {
  // Three passes with the same collection; the level changes now and then.
  expectSameBytes(
      35,
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        CollectState collect;
        for (int pass = 0; pass < 3; ++pass) {
          const int level = between(g, 0, 255), channel = between(g, 0, 3);
          cv::Mat shown = m.clone();
          thresholdCollect(shown, r, level, channel, collect);
          if (pass == 2) m = shown;
          // The picture is mirrored after every pass, including the last. The collection therefore
          // meets a mirrored picture on later passes, and only the third pass's output, mirrored,
          // is compared.
          cv::flip(m, m, 1);
        }
      },
      [](cv::Mat& m, const cv::Rect& r, std::mt19937& g) {
        CollectState collect;
        for (int pass = 0; pass < 3; ++pass) {
          const int level = between(g, 0, 255), channel = between(g, 0, 3);
          cv::Mat shown = m.clone();
          reference::maps::thresholdCollect(shown, r, level, channel, collect);
          if (pass == 2) m = shown;
          cv::flip(m, m, 1);
        }
      });
}

}  // namespace
}  // namespace zv
