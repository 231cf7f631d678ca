// The relief view against its plain implementation, written below the slow
// way (every sample stored, one pass after the other, heights from doubles),
// on random pictures, angles, tilts, heights, sources and modes. The view
// computes each sample once and runs the two gap-filling passes together;
// these must give the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "workshop/relief_view.h"

// ---- the plain view ----

namespace zv::reference::relief {

// The plain heights below, not the view's own.
int reliefHeight(const cv::Vec3b& pixel, int source, bool invert);
namespace {

// Close to 1/255, so a height of 255 lifts a sample by the full `sinT * height`.
constexpr float kByteToUnit = 0.003921569f;

// `C` and `S` rotate the picture, and `cosT` and `sinT` tilt it. `canvasW` and `canvasH` are the
// projected bounds without the 3-pixel margin. `Hs` and `Ws` are the source rows and columns.
struct Geometry {
  float C = 1, S = 0;  // cosine and sine of the angle
  float cosT = 1, sinT = 0;
  int canvasW = 0, canvasH = 0;
  int Hs = 0, Ws = 0;
};

// The angle is in degrees. Tilt is raised to at least 1, and (100 - tilt) * pi/200 gives a tilt
// angle of 0 at tilt 100 and close to pi/2 at tilt 1. Example: angle 0, tilt 100 and a 10 x 20
// source give a canvas of width 20 and height 10, since S and sinT are 0.
Geometry geometryOf(const ReliefSettings& s, cv::Size source) {
  Geometry g;
  const double a = s.angle * 0.017453292519943295;
  g.C = static_cast<float>(std::cos(a));
  g.S = static_cast<float>(std::sin(a));
  const float t = static_cast<float>(100 - std::max(s.tilt, 1)) * 0.015707964f;
  g.cosT = std::cos(t);
  g.sinT = std::sin(t);
  g.Hs = source.height;
  g.Ws = source.width;
  const float hs = static_cast<float>(g.Hs), ws = static_cast<float>(g.Ws);
  g.canvasW = static_cast<int>(g.S * hs + g.C * ws);
  g.canvasH =
      static_cast<int>(g.cosT * (g.C * hs + g.S * ws) + g.sinT * static_cast<float>(s.height));
  return g;
}

// The canvas with its marks: 0 free, -1 written by the first pass (or the
// only one), -2 written by the column pass of the gap-filling modes.
class Canvas {
 public:
  // Each mark is stored per pixel, row-major, in step with the image.
  explicit Canvas(cv::Size size)
      : image(size, CV_8UC3, cv::Scalar::all(0)), marks(size.area(), 0) {}
  void write(int row, int column, const cv::Vec3b& p, int mark) {
    if (row < 0 || column < 0 || row >= image.rows || column >= image.cols) return;
    int& m = marks[static_cast<size_t>(row) * image.cols + column];
    // A first-pass write lands only on a free cell, so the first write wins. A column-pass write
    // replaces anything except another column-pass write. Writes off the canvas are dropped.
    if (mark == -1 ? m != 0 : m == -2) return;
    image.at<cv::Vec3b>(row, column) = p;
    m = mark;
  }
  cv::Mat image;

 private:
  std::vector<int> marks;
};

// One sample of the inverse mapping: the colour and the lifted canvas row.
struct Sample {
  bool inside = false;
  cv::Vec3b p;
  int row = 0;
};

// Reads the pixel at (r0 + 1, c0 + 1), so the caller must keep fr below Hs - 1 and fc below Ws -
// 1. The channel result is truncated, not rounded.
cv::Vec3b bilinear(const cv::Mat& src, float fr, float fc) {
  const int r0 = static_cast<int>(fr), c0 = static_cast<int>(fc);
  const float wr = fr - r0, wc = fc - c0;
  const cv::Vec3b* a = src.ptr<cv::Vec3b>(r0) + c0;
  const cv::Vec3b* b = src.ptr<cv::Vec3b>(r0 + 1) + c0;
  cv::Vec3b out;
  for (int k = 0; k < 3; ++k) {
    const float top = a[0][k] * (1 - wc) + a[1][k] * wc;
    const float bottom = b[0][k] * (1 - wc) + b[1][k] * wc;
    out[k] = static_cast<uchar>(top * (1 - wr) + bottom * wr);
  }
  return out;
}

// Every sample of the canvas, index (r - 1) * (canvasW + 1) + (c - 1), for
// canvas rows r and columns c from 1.
std::vector<Sample> inverseSamples(const cv::Mat& src, const ReliefSettings& s, const Geometry& g) {
  // `k1` converts a height into canvas rows of lift, and `k2` stretches the distance from the
  // canvas bottom to undo the tilt.
  const float k1 = g.sinT * static_cast<float>(s.height) * kByteToUnit;
  const float k2 = 1.0f / g.cosT;
  const int columns = g.canvasW + 1;
  std::vector<Sample> samples(static_cast<size_t>(g.canvasH + 1) * columns);
  const bool smooth = s.mode == kReliefBilinearFilling;
  for (int r = 1; r <= g.canvasH + 1; ++r) {
    // `v` is the untilted vertical coordinate of canvas row `r`, counted down from the top source
    // row. Each column is then rotated back by the angle into a source row `fr` and column `fc`.
    const float v = static_cast<float>(g.Hs - 1) * g.C - static_cast<float>(g.canvasH - r + 1) * k2;
    for (int c = 1; c <= columns; ++c) {
      const float fr = g.S * static_cast<float>(c - 1) + g.C * v;
      const float fc = g.C * static_cast<float>(c - 1) - g.S * v;
      Sample& out = samples[static_cast<size_t>(r - 1) * columns + (c - 1)];
      if (smooth) {
        // The smooth mode accepts only points strictly inside, so that `bilinear` keeps its
        // neighbour in range. The other modes truncate to the nearest-lower pixel.
        if (!(fr > 0 && fr < g.Hs - 1 && fc > 0 && fc < g.Ws - 1)) continue;
        out.p = bilinear(src, fr, fc);
      } else {
        const int sr = static_cast<int>(fr), sc = static_cast<int>(fc);
        if (sr < 0 || sr >= g.Hs || sc < 0 || sc >= g.Ws) continue;
        out.p = src.at<cv::Vec3b>(sr, sc);
      }
      out.inside = true;
      // The sample is lifted upward by its height, and the result is truncated to a row. A sample
      // that is not inside keeps `inside` false and is skipped by every renderer.
      out.row = static_cast<int>(static_cast<float>(r) -
                                 static_cast<float>(reliefHeight(out.p, s.source, s.invert)) * k1);
    }
  }
  return samples;
}

void renderInverse(Canvas& canvas, const std::vector<Sample>& samples, const Geometry& g) {
  const int columns = g.canvasW + 1;
  // Rows go from the bottom upward, and first writes win, so lower canvas rows cover what higher
  // rows would lift onto the same pixel.
  for (int r = g.canvasH + 1; r >= 1; --r)
    for (int c = 1; c <= columns; ++c) {
      const Sample& sm = samples[static_cast<size_t>(r - 1) * columns + (c - 1)];
      if (sm.inside) canvas.write(sm.row, c, sm.p, -1);
    }
}

// Walks the samples of one canvas line, joining neighbours whose lifted rows
// lie apart by a ramp of interpolated colours. `sideColumn` gives the column
// of the ramp's first half (c - 1 along rows, c along columns).
class GapFiller {
 public:
  GapFiller(Canvas& canvas, int mark) : canvas_(canvas), mark_(mark) {}
  void start() { hasPrevious_ = false; }
  void add(const Sample& sm, int c, int sideColumn) {
    // A sample outside is skipped without clearing `previous_`, so the ramp joins the next inside
    // sample across the hole.
    if (!sm.inside) return;
    if (hasPrevious_) join(sm, c, sideColumn);
    previous_ = sm;
    hasPrevious_ = true;
  }

 private:
  void join(const Sample& sm, int c, int sideColumn) {
    const int tp = previous_.row, tr = sm.row, delta = tr - tp;
    // Adjacent rows, or the same row, need no ramp, and only the new sample is written.
    if (std::abs(delta) < 2) return canvas_.write(tr, c, sm.p, mark_);
    const int step = delta > 0 ? 1 : -1;
    // Example: previous row 10 and new row 14 give a delta of 4 and a half of 12. Rows 10 and 11
    // go to `sideColumn`, and rows 12 to 14 go to `c`, coloured at fractions 0, 0.25, 0.5, 0.75
    // and 1 from the previous colour. The step and `i` share the sign of the delta, so each
    // fraction is non-negative.
    const double half = tp + delta * 0.5;
    for (int y = tp, i = 0;; y += step, i += step) {
      const bool firstHalf = delta > 0 ? y < half : y > half;
      canvas_.write(y, firstHalf ? sideColumn : c, ramp(sm.p, static_cast<double>(i) / delta),
                    mark_);
      if (y == tr) break;
    }
  }
  cv::Vec3b ramp(const cv::Vec3b& p, double f) const {
    cv::Vec3b out;
    for (int k = 0; k < 3; ++k)
      out[k] = static_cast<uchar>(previous_.p[k] + (p[k] - previous_.p[k]) * f);
    return out;
  }

  Canvas& canvas_;
  int mark_;
  bool hasPrevious_ = false;
  Sample previous_;
};

void renderGapFilling(Canvas& canvas, const std::vector<Sample>& samples, const Geometry& g) {
  const int columns = g.canvasW + 1;
  // The row pass writes with mark -1, filling vertical jumps between horizontal neighbours. The
  // column pass then uses mark -2 and its own column for both halves, so it overrides the row pass
  // but never itself.
  GapFiller rows(canvas, -1);
  for (int r = g.canvasH + 1; r >= 1; --r) {
    rows.start();
    for (int c = 1; c <= columns; ++c)
      rows.add(samples[static_cast<size_t>(r - 1) * columns + (c - 1)], c, c - 1);
  }
  GapFiller cols(canvas, -2);
  for (int c = 1; c <= columns; ++c) {
    cols.start();
    for (int r = g.canvasH + 1; r >= 1; --r)
      cols.add(samples[static_cast<size_t>(r - 1) * columns + (c - 1)], c, c);
  }
}

// Projects each source pixel forward instead of sampling the canvas. Bottom source rows come
// first, and the first write wins, so they take precedence. `d` is the distance from the bottom
// row, and the column adds 1.0 before truncation.
void renderForward(Canvas& canvas, const cv::Mat& src, const ReliefSettings& s, const Geometry& g) {
  const float kc = g.cosT, kh = g.sinT * static_cast<float>(s.height) * kByteToUnit;
  for (int sr = g.Hs - 1; sr >= 0; --sr) {
    const float d = static_cast<float>(g.Hs - sr - 1);
    const cv::Vec3b* row = src.ptr<cv::Vec3b>(sr);
    for (int sc = 0; sc < g.Ws; ++sc) {
      const float h = static_cast<float>(reliefHeight(row[sc], s.source, s.invert));
      const int tr = static_cast<int>(static_cast<float>(g.canvasH + 1) -
                                      ((g.S * sc + g.C * d) * kc + h * kh));
      const int tc = static_cast<int>(g.C * sc + g.Hs * g.S - g.S * d + 1.0);
      canvas.write(tr, tc, row[sc], -1);
    }
  }
}

}  // namespace

// `m` is the truncated mean, and `dev` is the truncated mean absolute distance from it. Example:
// (0, 0, 255) gives m 85 and dev (85 + 85 + 170) / 3 = 113. Source 9 then gives (113 + 85) * 0.9 =
// 178, and source 8 gives 255. Any source outside 1..9 uses the mean.
int reliefHeight(const cv::Vec3b& pixel, int source, bool invert) {
  const double b = pixel[0], g = pixel[1], r = pixel[2];
  const int m = static_cast<int>((b + g + r) / 3);
  const int dev = static_cast<int>((std::abs(m - b) + std::abs(m - r) + std::abs(m - g)) / 3);
  int h = 0;
  switch (source) {
    case 1:
      h = static_cast<int>(r);
      break;
    case 2:
      h = static_cast<int>(g);
      break;
    case 3:
      h = static_cast<int>(b);
      break;
    case 4:
      h = static_cast<int>((r + g) * 0.5);
      break;
    case 5:
      h = static_cast<int>((r + b) * 0.5);
      break;
    case 6:
      h = static_cast<int>((g + b) * 0.5);
      break;
    case 7:
      h = dev;
      break;
    case 8:
      h = static_cast<int>(std::max({b, g, r}) - std::min({b, g, r}));
      break;
    case 9:
      h = static_cast<int>((dev + m) * 0.9);
      break;
    default:
      h = m;
      break;
  }
  return invert ? 255 - h : h;
}

// The 3-pixel margin matches the canvas that `renderRelief` allocates.
cv::Size reliefCanvasSize(const ReliefSettings& settings, cv::Size source) {
  const Geometry g = geometryOf(settings, source);
  return {g.canvasW + 3, g.canvasH + 3};
}

cv::Mat renderRelief(const cv::Mat& source, const ReliefSettings& settings) {
  // Only the forward mode skips the sample grid. The inverse mode draws samples directly, and
  // every other mode runs both gap-filling passes; `inverseSamples` reads the bilinear mode as
  // smooth.
  if (settings.mode == kReliefOff || source.empty()) return source.clone();
  const Geometry g = geometryOf(settings, source.size());
  Canvas canvas({g.canvasW + 3, g.canvasH + 3});
  if (settings.mode == kReliefForward) {
    renderForward(canvas, source, settings, g);
  } else {
    const std::vector<Sample> samples = inverseSamples(source, settings, g);
    if (settings.mode == kReliefInverse)
      renderInverse(canvas, samples, g);
    else
      renderGapFilling(canvas, samples, g);
  }
  return canvas.image;
}

}  // namespace zv::reference::relief

namespace zv {
namespace {

cv::Mat randomPicture(std::mt19937& rng, cv::Size size) {
  cv::Mat m(size, CV_8UC3);
  // Each channel is 0 or 255 with a chance of 1/6 each, and uniform otherwise, so extreme heights
  // and clamped ramps occur often.
  std::uniform_int_distribution<int> any(0, 255), kind(0, 5);
  for (int y = 0; y < m.rows; ++y)
    for (int x = 0; x < m.cols; ++x)
      for (int k = 0; k < 3; ++k) {
        const int t = kind(rng);
        m.at<cv::Vec3b>(y, x)[k] = static_cast<uchar>(t == 0 ? 0 : t == 1 ? 255 : any(rng));
      }
  return m;
}

int between(std::mt19937& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

TEST(ReliefAgainstPlainView, SameBytesInEveryMode) {
  std::mt19937 rng(46);
  for (int trial = 0; trial < 80; ++trial) {
    // The first four trials use full sizes of 640 x 512 and 920 x 512. The rest use small random
    // sizes from 2 upward, while the mode cycles through 1 to 4.
    const cv::Size size = trial < 4 ? cv::Size(640 + 280 * (trial % 2), 512)
                                    : cv::Size(between(rng, 2, 70), between(rng, 2, 60));
    const cv::Mat picture = randomPicture(rng, size);
    ReliefSettings s;
    s.mode = 1 + trial % 4;
    s.angle = between(rng, 0, 90);
    s.tilt = between(rng, 0, 100);
    s.height = between(rng, 0, 510);
    s.source = between(rng, 0, 9);
    s.invert = between(rng, 0, 1);
    const cv::Mat fast = renderRelief(picture, s);
    const cv::Mat plain = reference::relief::renderRelief(picture, s);
    ASSERT_EQ(fast.size(), plain.size());
    ASSERT_EQ(cv::norm(fast, plain, cv::NORM_INF), 0.0)
        << "trial " << trial << " mode " << s.mode << " angle " << s.angle << " tilt " << s.tilt
        << " height " << s.height << " source " << s.source << " size " << size;
  }
}

// The fixed seed and 20000 random colours cover every source 0..9, both with and without
// inversion.
TEST(ReliefAgainstPlainView, HeightsOfEveryColorSample) {
  std::mt19937 rng(47);
  for (int i = 0; i < 20000; ++i) {
    const cv::Vec3b p(static_cast<uchar>(between(rng, 0, 255)),
                      static_cast<uchar>(between(rng, 0, 255)),
                      static_cast<uchar>(between(rng, 0, 255)));
    const int source = between(rng, 0, 9);
    const bool invert = between(rng, 0, 1);
    ASSERT_EQ(reliefHeight(p, source, invert), reference::relief::reliefHeight(p, source, invert))
        << p << " source " << source;
  }
}

}  // namespace
}  // namespace zv
