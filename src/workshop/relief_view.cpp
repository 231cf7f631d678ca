#include "workshop/relief_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace zv {
namespace {

constexpr float kByteToUnit = 0.003921569f;

struct Geometry {
  float C = 1, S = 0;  // cosine and sine of the angle
  float cosT = 1, sinT = 0;
  int canvasW = 0, canvasH = 0;
  int Hs = 0, Ws = 0;
};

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

// The canvas with its marks: 0 free, 1 written by the first pass (or the
// only one), 2 written by the column pass of the gap-filling modes.
enum Pass : uchar { kFirstPass = 1, kColumnPass = 2 };

class Canvas {
 public:
  explicit Canvas(cv::Size size)
      : image(size, CV_8UC3, cv::Scalar::all(0)), marks(size.area(), 0) {}
  void write(int row, int column, const cv::Vec3b& p, Pass pass) {
    if (row < 0 || column < 0 || row >= image.rows || column >= image.cols) return;
    uchar& m = marks[static_cast<size_t>(row) * image.cols + column];
    if (pass == kFirstPass ? m != 0 : m == kColumnPass) return;
    image.ptr<cv::Vec3b>(row)[column] = p;
    m = pass;
  }
  cv::Mat image;

 private:
  std::vector<uchar> marks;
};

// One sample of the inverse mapping: the colour and the lifted canvas row.
struct Sample {
  bool inside = false;
  cv::Vec3b p;
  int row = 0;
};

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

// int(s * 0.9) for the sums s = dev + m of source 9.
std::array<uchar, 511> ninetyPercent() {
  std::array<uchar, 511> t;
  for (int v = 0; v < 511; ++v) t[v] = static_cast<uchar>(static_cast<int>(v * 0.9));
  return t;
}

// reliefHeight in integers: every quantity but source 9's factor is a whole
// number or a half, so truncating the double formulas is integer division.
int heightOf(const cv::Vec3b& pixel, int source, bool invert) {
  static const std::array<uchar, 511> kNinety = ninetyPercent();
  const int b = pixel[0], g = pixel[1], r = pixel[2];
  int h = 0;
  switch (source) {
    case 1:
      h = r;
      break;
    case 2:
      h = g;
      break;
    case 3:
      h = b;
      break;
    case 4:
      h = (r + g) / 2;
      break;
    case 5:
      h = (r + b) / 2;
      break;
    case 6:
      h = (g + b) / 2;
      break;
    case 7:
    case 9: {
      const int m = (b + g + r) / 3;
      const int dev = (std::abs(m - b) + std::abs(m - r) + std::abs(m - g)) / 3;
      h = source == 7 ? dev : kNinety[dev + m];
      break;
    }
    case 8:
      h = std::max({b, g, r}) - std::min({b, g, r});
      break;
    default:
      h = (b + g + r) / 3;
      break;
  }
  return invert ? 255 - h : h;
}

// The samples of the inverse mapping, one canvas row at a time: rows r and
// columns c counted from 1.
class InverseSampler {
 public:
  InverseSampler(const cv::Mat& src, const ReliefSettings& s, const Geometry& g)
      : src_(src),
        s_(s),
        g_(g),
        k1_(g.sinT * static_cast<float>(s.height) * kByteToUnit),
        k2_(1.0f / g.cosT) {}
  void startRow(int r) {
    r_ = r;
    v_ = static_cast<float>(g_.Hs - 1) * g_.C - static_cast<float>(g_.canvasH - r + 1) * k2_;
  }
  Sample at(int c) const {
    Sample out;
    const float fr = g_.S * static_cast<float>(c - 1) + g_.C * v_;
    const float fc = g_.C * static_cast<float>(c - 1) - g_.S * v_;
    if (s_.mode == kReliefBilinearFilling) {
      if (!(fr > 0 && fr < g_.Hs - 1 && fc > 0 && fc < g_.Ws - 1)) return out;
      out.p = bilinear(src_, fr, fc);
    } else {
      const int sr = static_cast<int>(fr), sc = static_cast<int>(fc);
      if (sr < 0 || sr >= g_.Hs || sc < 0 || sc >= g_.Ws) return out;
      out.p = src_.ptr<cv::Vec3b>(sr)[sc];
    }
    out.inside = true;
    out.row = static_cast<int>(static_cast<float>(r_) -
                               static_cast<float>(heightOf(out.p, s_.source, s_.invert)) * k1_);
    return out;
  }

 private:
  const cv::Mat& src_;
  const ReliefSettings& s_;
  const Geometry& g_;
  float k1_, k2_, v_ = 0;
  int r_ = 0;
};

void renderInverse(Canvas& canvas, InverseSampler& sampler, const Geometry& g) {
  for (int r = g.canvasH + 1; r >= 1; --r) {
    sampler.startRow(r);
    for (int c = 1; c <= g.canvasW + 1; ++c) {
      const Sample sm = sampler.at(c);
      if (sm.inside) canvas.write(sm.row, c, sm.p, kFirstPass);
    }
  }
}

// Walks the samples of one canvas line, joining neighbours whose lifted rows
// lie apart by a ramp of interpolated colours. `sideColumn` gives the column
// of the ramp's first half (c - 1 along rows, c along columns).
class GapFiller {
 public:
  GapFiller(Canvas& canvas, Pass pass) : canvas_(&canvas), pass_(pass) {}
  void start() { hasPrevious_ = false; }
  void add(const Sample& sm, int c, int sideColumn) {
    if (!sm.inside) return;
    if (hasPrevious_) join(sm, c, sideColumn);
    previous_ = sm;
    hasPrevious_ = true;
  }

 private:
  void join(const Sample& sm, int c, int sideColumn) {
    const int tp = previous_.row, tr = sm.row, delta = tr - tp;
    if (std::abs(delta) < 2) return canvas_->write(tr, c, sm.p, pass_);
    const int step = delta > 0 ? 1 : -1;
    const double half = tp + delta * 0.5;
    for (int y = tp, i = 0;; y += step, i += step) {
      const bool firstHalf = delta > 0 ? y < half : y > half;
      canvas_->write(y, firstHalf ? sideColumn : c, ramp(sm.p, static_cast<double>(i) / delta),
                     pass_);
      if (y == tr) break;
    }
  }
  cv::Vec3b ramp(const cv::Vec3b& p, double f) const {
    cv::Vec3b out;
    for (int k = 0; k < 3; ++k)
      out[k] = static_cast<uchar>(previous_.p[k] + (p[k] - previous_.p[k]) * f);
    return out;
  }

  Canvas* canvas_;
  Pass pass_;
  bool hasPrevious_ = false;
  Sample previous_;
};

// Both passes in one walk over the samples, rows from the bottom: the row
// pass as it goes, the column pass with one filler per column. The column
// pass writes only into its own column, in the same order as a walk column by
// column, and a cell it writes keeps its value whether the row pass wrote
// there before or tries after; so the canvas is that of the row pass
// followed by the column pass.
void renderGapFilling(Canvas& canvas, InverseSampler& sampler, const Geometry& g) {
  const int columns = g.canvasW + 1;
  GapFiller rows(canvas, kFirstPass);
  std::vector<GapFiller> cols(columns, GapFiller(canvas, kColumnPass));
  for (int r = g.canvasH + 1; r >= 1; --r) {
    sampler.startRow(r);
    rows.start();
    for (int c = 1; c <= columns; ++c) {
      const Sample sm = sampler.at(c);
      rows.add(sm, c, c - 1);
      cols[c - 1].add(sm, c, c);
    }
  }
}

void renderForward(Canvas& canvas, const cv::Mat& src, const ReliefSettings& s, const Geometry& g) {
  const float kc = g.cosT, kh = g.sinT * static_cast<float>(s.height) * kByteToUnit;
  for (int sr = g.Hs - 1; sr >= 0; --sr) {
    const float d = static_cast<float>(g.Hs - sr - 1);
    const cv::Vec3b* row = src.ptr<cv::Vec3b>(sr);
    for (int sc = 0; sc < g.Ws; ++sc) {
      const float h = static_cast<float>(heightOf(row[sc], s.source, s.invert));
      const int tr = static_cast<int>(static_cast<float>(g.canvasH + 1) -
                                      ((g.S * sc + g.C * d) * kc + h * kh));
      const int tc = static_cast<int>(g.C * sc + g.Hs * g.S - g.S * d + 1.0);
      canvas.write(tr, tc, row[sc], kFirstPass);
    }
  }
}

}  // namespace

int reliefHeight(const cv::Vec3b& pixel, int source, bool invert) {
  return heightOf(pixel, source, invert);
}

cv::Size reliefCanvasSize(const ReliefSettings& settings, cv::Size source) {
  const Geometry g = geometryOf(settings, source);
  return {g.canvasW + 3, g.canvasH + 3};
}

cv::Mat renderRelief(const cv::Mat& source, const ReliefSettings& settings) {
  if (settings.mode == kReliefOff || source.empty()) return source.clone();
  const Geometry g = geometryOf(settings, source.size());
  Canvas canvas({g.canvasW + 3, g.canvasH + 3});
  if (settings.mode == kReliefForward) {
    renderForward(canvas, source, settings, g);
  } else {
    InverseSampler sampler(source, settings, g);
    if (settings.mode == kReliefInverse)
      renderInverse(canvas, sampler, g);
    else
      renderGapFilling(canvas, sampler, g);
  }
  return canvas.image;
}

}  // namespace zv
