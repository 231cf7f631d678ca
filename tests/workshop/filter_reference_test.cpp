// Each slot of the first page against the plain pixel loop of its formula,
// written here the slow way (pixels read as doubles, every product in the
// precision the formula names, stores truncated toward zero and clamped),
// on random pictures, random regions and levels across each slot's whole
// range. The slots use tables, integral images and integer shortcuts; these
// must give the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "workshop/filter_pipeline.h"

namespace zv {
namespace {

// One pixel's three channels as doubles, in stored order (index 0 blue, 2 red, as the slot 2 table
// marks). Reference sums therefore run in double unless a formula casts to float or int itself.
struct Px {
  double c[3];
};

// m.at takes the row first and then the column, so the y, x order here is what makes x the column.
Px readPx(const cv::Mat& m, int x, int y) {
  const cv::Vec3b v = m.at<cv::Vec3b>(y, x);
  return {{double(v[0]), double(v[1]), double(v[2])}};
}

// Every reference store goes through here. The value is clamped to 0..255 first and then cast to
// int, which truncates toward zero, so 254.9 stores 254 and -3.2 stores 0. Only slots 6 and 12
// pass clamp = false, and their results are weighted averages of bytes.
void writePx(cv::Mat& m, int x, int y, const Px& p, bool clamp = true) {
  cv::Vec3b& v = m.at<cv::Vec3b>(y, x);
  for (int k = 0; k < 3; ++k) {
    double c = p.c[k];
    if (clamp) c = std::min(255.0, std::max(0.0, c));
    v[k] = static_cast<uchar>(static_cast<int>(c));
  }
}

// The exact mean in double, not rounded; slots cast it to float or int themselves where their
// formula asks for it.
double meanOf(const Px& p) {
  return (p.c[0] + p.c[1] + p.c[2]) / 3;
}

// Half-open bounds: x runs from l up to r - 1 and y from t up to b - 1.
struct Region {
  int l, r, t, b;
};

// The formulas of slots 1 to 20, one pixel at a time.
// `closed`: empty, or nonzero where slots 16 to 20 may not write while they
// work with a second picture.
void referenceSlot(int slot, int P, cv::Mat& img, Region g, const cv::Mat& s2, bool optA, bool optB,
                   bool withSecondVideo, const cv::Mat& closed = {}) {
  // Snapshot of the input taken before any write. Slots that read neighbours or mirrored sources
  // use it, so pixels already written in this pass are never read back.
  const cv::Mat clone = img.clone();
  // The mask applies to slots 16 to 18 always, and to 19 and 20 only with a second video. For
  // every other slot, or with an empty mask, each region pixel is visited.
  const bool masked = !closed.empty() && slot >= 16 && (slot <= 18 || withSecondVideo);
  auto each = [&](auto f) {
    for (int y = g.t; y < g.b; ++y)
      for (int x = g.l; x < g.r; ++x)
        if (!masked || !closed.at<uchar>(y, x)) f(x, y);
  };
  switch (slot) {
    case 1:
      each([&](int x, int y) {
        Px p = readPx(img, x, y), q;
        // Posterise by multiplying with 1/P rather than dividing, then truncating and scaling
        // back: for P = 7 a channel of 200 gives 28.57, then 28, then 196.
        for (int k = 0; k < 3; ++k) q.c[k] = int(p.c[k] * (1.0 / P)) * P;
        const float before = float(meanOf(p)), after = float(meanOf(q));
        // Truncation only lowers channels, so the mean loss and d are never negative. Unless optA,
        // a third of that loss (in float) is added back: 200, 100, 50 at P = 7 gives means 116.67
        // and 114.33, and d = int(0.78) = 0.
        const int d = optA ? 0 : int((before - after) * 0.33333334f);
        for (int k = 0; k < 3; ++k) q.c[k] = std::min(q.c[k] + d, 255.0);
        writePx(img, x, y, q);
      });
      break;
    case 2: {
      // Indexed by the level, it gives the mask of channels to invert.
      static const int chosen[8] = {0, 4, 2, 1, 6, 3, 5, 7};  // bit 1 blue, 2 green, 4 red
      each([&](int x, int y) {
        Px p = readPx(img, x, y);
        for (int k = 0; k < 3; ++k)
          if (chosen[P] & (1 << k)) p.c[k] = 255 - p.c[k];
        writePx(img, x, y, p);
      });
      break;
    }
    case 3:
    case 7:
    case 8:
    case 9:
      each([&](int x, int y) {
        Px p = readPx(img, x, y);
        for (int k = 0; k < 3; ++k)
          if (slot == 3 || k == 9 - slot) p.c[k] += P - 256;
        writePx(img, x, y, p);
      });
      break;
    case 4:
      each([&](int x, int y) {
        Px p = readPx(img, x, y);
        const float m = float(meanOf(p));
        // The distance from middle grey is scaled by (P - 256) times the float near 1/127. The
        // dark side is negated after truncation, so both sides truncate toward zero: mean 200 at P
        // = 383 gives 72 × 127 / 127, so d = 72.
        const int d = m >= 128 ? int((m - 128) * float(P - 256) * 0.007874016f)
                               : -int((127 - m) * float(P - 256) * 0.007874016f);
        for (int k = 0; k < 3; ++k) p.c[k] += d;
        writePx(img, x, y, p);
      });
      break;
    case 5:
      each([&](int x, int y) {
        const Px p = readPx(img, x, y);
        // Rewritten, the formula is c + s (c - mean). P = 256 leaves the pixel unchanged. P = 1
        // gives s = -1, so every channel becomes the mean. Higher levels push the channels apart.
        const float s = float(P - 256) / 255;
        Px q;
        for (int k = 0; k < 3; ++k)
          q.c[k] = ((2 * s + 3) * p.c[k] - s * (p.c[(k + 1) % 3] + p.c[(k + 2) % 3])) / 3;
        writePx(img, x, y, q);
      });
      break;
    case 6:
      each([&](int x, int y) {
        // A box of radius P around the pixel, read from the snapshot and cut to the region. Boxes
        // near the region edge average fewer pixels; n is at least one, since the centre is always
        // inside.
        Px sum{{0, 0, 0}};
        int n = 0;
        for (int v = y - P; v <= y + P; ++v)
          for (int u = x - P; u <= x + P; ++u)
            if (u >= g.l && u < g.r && v >= g.t && v < g.b) {
              const Px q = readPx(clone, u, v);
              for (int k = 0; k < 3; ++k) sum.c[k] += q.c[k];
              ++n;
            }
        for (int k = 0; k < 3; ++k) sum.c[k] /= n;
        writePx(img, x, y, sum, false);
      });
      break;
    case 10:
      for (int y = g.t; y < g.b; ++y)
        for (int i = 0; i < g.r - g.l; ++i) writePx(img, g.r - 1 - i, y, readPx(clone, i, y));
      break;
    case 11:
      for (int j = 0; j < g.b - g.t; ++j)
        for (int x = g.l; x < g.r; ++x) writePx(img, x, g.b - 1 - j, readPx(clone, x, j));
      break;
    case 12: {
      // Blocks of one pixel leave the picture as it is; n would also be zero in the division
      // below.
      if (P == 1) break;
      const int n = P - 1;
      // Declared outside the block loops. A block cut by the region's right or bottom edge keeps
      // the corners the previous block set (zeros at the start).
      Px tl{}, tr{}, bl{}, br{};
      for (int by = g.t; by < g.b; by += P)
        for (int bx = g.l; bx < g.r; bx += P) {
          tl = readPx(clone, bx, by);
          if (bx + n < g.r) tr = readPx(clone, bx + n, by);
          if (by + n < g.b) bl = readPx(clone, bx, by + n);
          if (bx + n < g.r && by + n < g.b) br = readPx(clone, bx + n, by + n);
          for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
              if (bx + i >= g.r || by + j >= g.b) continue;
              Px o;
              for (int k = 0; k < 3; ++k)
                o.c[k] = (tl.c[k] * (n - i) * (n - j) + tr.c[k] * j * (n - i) +
                          bl.c[k] * i * (n - j) + br.c[k] * i * j) /
                         (n * n);
              writePx(img, bx + i, by + j, o, false);
            }
        }
      break;
    }
    case 13: {
      // A channel difference of at least P - 1 counts as a difference; P = 1 makes every pair
      // differ.
      const int T = P - 1;
      auto differ = [&](const Px& a, const Px& b) {
        for (int k = 0; k < 3; ++k)
          if (std::fabs(a.c[k] - b.c[k]) >= T) return true;
        return false;
      };
      // The row pass reads from img, because each step writes only x and reads x and x + 1, which
      // are not yet written. The last column compares with itself, so it turns black unless T is
      // 0.
      for (int y = g.t; y < g.b; ++y)
        for (int x = g.l; x < g.r; ++x) {
          const Px p = readPx(img, x, y);
          const Px right = readPx(img, x + 1 < g.r ? x + 1 : x, y);
          writePx(img, x, y, differ(p, right) ? right : Px{{0, 0, 0}});
        }
      // The column pass compares snapshot pixels with the one below and only overwrites where they
      // differ. Black from the row pass stays where neither pass finds an edge.
      for (int x = g.l; x < g.r; ++x)
        for (int y = g.t; y < g.b; ++y) {
          const Px p = readPx(clone, x, y);
          const Px below = readPx(clone, x, y + 1 < g.b ? y + 1 : y);
          if (differ(p, below)) writePx(img, x, y, below);
        }
      break;
    }
    case 14:
      each([&](int x, int y) {
        // The right half is replaced by the mirror of the left half, which this loop never writes;
        // for an odd width the middle column maps onto itself.
        if (x >= (g.l + g.r) / 2) writePx(img, x, y, readPx(img, g.l + g.r - 1 - x, y));
      });
      break;
    case 15:
      each([&](int x, int y) {
        if (y >= (g.t + g.b) / 2) writePx(img, x, y, readPx(img, x, g.t + g.b - 1 - y));
      });
      break;
    case 16:
    case 18:
      each([&](int x, int y) {
        const Px p = readPx(img, x, y), s = readPx(s2, x, y);
        Px mix;
        for (int k = 0; k < 3; ++k)
          mix.c[k] = ((255 - P) * 0.003921569f) * p.c[k] + (P * 0.003921569f) * s.c[k];
        if (slot == 18) {
          // Slot 18 shifts the mix by the difference of means, so it keeps the first picture's
          // mean brightness.
          const double keep = meanOf(p) - meanOf(mix);
          for (int k = 0; k < 3; ++k) mix.c[k] += keep;
        }
        writePx(img, x, y, mix);
      });
      break;
    case 17:
      each([&](int x, int y) {
        Px p = readPx(img, x, y);
        const Px s = readPx(s2, x, y);
        // k = P / 255 in float, up to about 11.8 at level 3000. All channels move by k times the
        // mean difference: toward the second picture with optB, and away from it without.
        const float k = P * 0.003921569f, mp = float(meanOf(p)), ms = float(meanOf(s));
        const float d = optB ? (ms - mp) * k : (mp - ms) * k;
        for (int c = 0; c < 3; ++c) p.c[c] += d;
        writePx(img, x, y, p);
      });
      break;
    case 19:
      each([&](int x, int y) {
        Px p = readPx(img, x, y);
        const Px s = readPx(s2, x, y);
        const double m = meanOf(p), ms = meanOf(s);
        for (int c = 0; c < 3; ++c)
          p.c[c] = withSecondVideo ? p.c[c] + s.c[c] - ms - 255 + P : p.c[c] - (m - P);
        writePx(img, x, y, p);
      });
      break;
    case 20:
      each([&](int x, int y) {
        Px p = readPx(img, x, y);
        const Px s = readPx(s2, x, y);
        const double hi = std::max({p.c[0], p.c[1], p.c[2]});
        const double lo = std::min({p.c[0], p.c[1], p.c[2]});
        // The channel spread times (2000 - P) / 256: max 200 and min 40 at P = 1744 give 160.
        // Every channel gets gr, or with a video the second picture's channel plus gr.
        const int gr = int((hi - lo) * (2000 - P) * 0.00390625);
        for (int c = 0; c < 3; ++c) p.c[c] = withSecondVideo ? s.c[c] + gr : gr;
        writePx(img, x, y, p);
      });
      break;
  }
}

// Row maxima of the first page.
const int kMax[21] = {0, 255, 7,   511, 1000, 2000, 5,    511,  511, 511, 1,
                      1, 255, 256, 1,   1,    255,  3000, 3000, 512, 2000};

// Pictures with plenty of extreme channels, so clamps and truncations show.
cv::Mat randomPicture(std::mt19937& rng, cv::Size size) {
  // Each channel is 0 with chance 1/6, 255 with chance 1/6, and uniform otherwise.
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

// One level in five is the slot's maximum and one is 2 (or the maximum if smaller); the rest are
// uniform from 1, so level 0 never appears.
int randomLevel(std::mt19937& rng, int slot) {
  std::uniform_int_distribution<int> level(1, kMax[slot]), pick(0, 4);
  const int p = pick(rng);
  if (p == 0) return kMax[slot];
  if (p == 1) return std::min(2, kMax[slot]);
  return level(rng);
}

Region randomRegion(std::mt19937& rng, cv::Size size) {
  std::uniform_int_distribution<int> pick(0, 3);
  if (pick(rng) == 0) return {0, size.width, 0, size.height};
  std::uniform_int_distribution<int> xs(0, size.width), ys(0, size.height);
  int l = xs(rng), r = xs(rng), t = ys(rng), b = ys(rng);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // An empty span is widened by one, so l = r = width gives r = width + 1, which the test clips.
  return {l, r == l ? r + 1 : r, t, b == t ? b + 1 : b};
}

class SlotAgainstFormula : public ::testing::TestWithParam<int> {};

TEST_P(SlotAgainstFormula, SameBytesOnRandomPictures) {
  const int slot = GetParam();
  // A fixed seed per slot makes each failing trial reproducible.
  std::mt19937 rng(1000 + slot);
  for (int trial = 0; trial < 60; ++trial) {
    // Every third picture is wide enough for whole runs of sixteen pixels
    // and their leftovers.
    std::uniform_int_distribution<int> side(1, 40), wide(16, 90);
    const cv::Size size(trial % 3 == 0 ? wide(rng) : side(rng), side(rng));
    cv::Mat image = randomPicture(rng, size);
    const cv::Mat second = randomPicture(rng, size);
    const int level = randomLevel(rng, slot);
    Region g = randomRegion(rng, size);
    g.r = std::min(g.r, size.width);
    g.b = std::min(g.b, size.height);
    // A region can still be empty after clipping, as when l equals the width; such trials are
    // skipped.
    if (g.r <= g.l || g.b <= g.t) continue;
    // Mask trials (trial % 4 == 1) are odd, so withVideo is false there, and in the reference only
    // slots 16 to 18 meet a mask.
    const bool optA = trial % 2, optB = trial % 3 == 0, withVideo = trial % 2 == 0;

    // Every fourth trial closes a random part of the picture to the second picture.
    cv::Mat closed;
    if (trial % 4 == 1) {
      closed.create(size, CV_8U);
      // Each pixel is closed with chance 0.3.
      std::bernoulli_distribution shut(0.3);
      for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) closed.at<uchar>(y, x) = shut(rng) ? 255 : 0;
    }

    cv::Mat expected = image.clone();
    referenceSlot(slot, level, expected, g, second, optA, optB, withVideo, closed);

    PipelineSettings s;
    // Only this slot's row is set: level, slot number and the bounds in l, r, t, b order, the same
    // region the reference uses.
    s.slotTable[slot - 1] = {level, slot, g.l, g.r, g.t, g.b};
    s.posterizePlain = optA;
    s.transferTowardSecond = optB;
    s.secondPicture = second;
    if (withVideo) s.secondVideoFrame = second;
    s.blendClosed = closed;
    applyFilterPipeline(image, s);
    // An infinity norm of zero means every byte of the two pictures matches.
    ASSERT_EQ(cv::norm(image, expected, cv::NORM_INF), 0.0)
        << "slot " << slot << " level " << level << " region " << g.l << ".." << g.r << " x " << g.t
        << ".." << g.b << " size " << size;
  }
}

// The range excludes its end, so slots 1 to 20 run.
INSTANTIATE_TEST_SUITE_P(FirstPage, SlotAgainstFormula, ::testing::Range(1, 21));

}  // namespace
}  // namespace zv
