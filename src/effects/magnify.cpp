/*
 * Scales a window of the frame and pastes it back centred on a point, either as a plain rectangle
 * or inside a binocular outline. BinocularShape::column decides for each column whether it lies in
 * a lens (the outer quarters, each with a fixed lens centre) or in the band between them, with
 * upper and lower edge rows. pixelOf turns that and a row into the inside, anti-aliased edge and
 * rim values. forEachMapped walks the magnified image and maps each pixel into the frame; the
 * three paste functions differ only in the painter they hand it.
 */
#include "effects/magnify.h"

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace zv {

namespace {

// The fractional part in 0..1, also for negative values, used as the sub-pixel weight of an
// outline crossing.
double frac(double v) {
  return v - std::floor(v);
}

// What one column of the binocular shape is: a lens with its centre, or the
// band with its upper and lower edges.
struct BinocularColumn {
  bool lens = false;
  double lensX = 0.0;
  double top = 0.0;
  double bottom = 0.0;
};

struct BinocularShape {
  int magW = 0;
  int magH = 0;
  int radius = 0;  // R

  BinocularColumn column(int c) const {
    BinocularColumn col;
    // Example magW 200: columns 0..50 use the left lens centred at x 50, and columns 150..199 use
    // the right lens centred at x 150.
    if (c <= 0.25 * magW || c >= 0.75 * magW) {
      col.lens = true;
      col.lensX = c <= 0.25 * magW ? radius : 0.75 * magW;
      return col;
    }
    // The top edge is 0 at c = radius and reaches magH / 6 at the middle column; bottom mirrors it
    // about row radius. Example magW 200, magH 120: R 50, and column 100 gives top 20, bottom 80.
    col.top = (1.0 - std::cos(4.0 * CV_PI * (c - radius) / magW)) * magH / 12.0;
    col.bottom = 2.0 * radius - col.top;
    return col;
  }
};

BinocularShape shapeFor(int magW, int magH) {
  // The radius is a quarter of the width, truncated; the lens circles are centred on row radius,
  // so the shape spans 2R rows whatever magH is.
  return {magW, magH, static_cast<int>(magW * 0.25)};
}

void lensPixel(BinocularPixel& p, double d, int radius) {
  const double R = radius;
  p.inside = d < R;
  if (!p.inside) return;
  // The edge is the outermost ring with d between R - 1 and R.
  p.onEdge = d > R - 1;
  p.edge = p.onEdge ? frac(d) : 0.0;
  p.onRim = d > R - 5;
  if (!p.onRim) return;
  // The rim is the ring with d between R - 5 and R: its innermost pixel ring takes the magnified
  // weight, its outermost ring the background weight, and the rings between are black.
  if (d < R - 4) {
    p.rimOf = RimPart::kMagnified, p.rimWeight = 1.0 - frac(d);
  } else if (d > R - 1) {
    p.rimOf = RimPart::kBackground, p.rimWeight = frac(d);
  } else {
    p.rimOf = RimPart::kBlack, p.rimWeight = 0.0;
  }
}

void bandPixel(BinocularPixel& p, int r, double top, double bottom) {
  p.inside = top < r && r < bottom;
  if (!p.inside) return;
  // Rows within one pixel of the top or bottom edge are edge pixels, weighted by where the edge
  // falls inside that pixel.
  if (r < top + 1) {
    p.onEdge = true, p.edge = frac(top);
  } else if (r > bottom - 1) {
    p.onEdge = true, p.edge = 1.0 - frac(bottom);
  }
  // The band rim follows the lens order: the inner row takes the magnified weight, the outer row
  // the background weight, and the rows between are black; these tests are independent of onEdge.
  if (r < top + 5) {
    p.onRim = true;
    if (r > top + 4)
      p.rimOf = RimPart::kMagnified, p.rimWeight = 1.0 - frac(top);
    else if (r < top + 1)
      p.rimOf = RimPart::kBackground, p.rimWeight = frac(top);
    else
      p.rimOf = RimPart::kBlack, p.rimWeight = 0.0;
  } else if (r > bottom - 5) {
    p.onRim = true;
    if (r < bottom - 4)
      p.rimOf = RimPart::kMagnified, p.rimWeight = frac(bottom);
    else if (r > bottom - 1)
      p.rimOf = RimPart::kBackground, p.rimWeight = 1.0 - frac(bottom);
    else
      p.rimOf = RimPart::kBlack, p.rimWeight = 0.0;
  }
}

BinocularPixel pixelOf(const BinocularShape& s, const BinocularColumn& col, int c, int r) {
  BinocularPixel p;
  if (col.lens)
    lensPixel(p, std::hypot(c - col.lensX, r - static_cast<double>(s.radius)), s.radius);
  else
    bandPixel(p, r, col.top, col.bottom);
  return p;
}

// Frame position of magnified pixel (c, r): truncated toward zero, as the
// shapes were designed with.
int mapped(int i, int centre, int size) {
  // Example: i 0, centre 100, size 41 gives 79.5, stored as 79.
  return static_cast<int>(i + centre - size * 0.5);
}

cv::Vec3b blend(const cv::Vec3b& fore, double foreWeight, const cv::Vec3b& back,
                double backWeight) {
  cv::Vec3b out;
  for (int k = 0; k < 3; ++k)
    out[k] = static_cast<uchar>(foreWeight * fore[k] + backWeight * back[k]);
  return out;
}

// Calls paint(frame pixel, magnified pixel, column info, c, r) for every
// magnified pixel that maps into the frame.
template <typename Paint>
void forEachMapped(cv::Mat& frame, const cv::Mat& magnified, cv::Point centre, Paint paint) {
  for (int r = 0; r < magnified.rows; ++r) {
    const int y = mapped(r, centre.y, magnified.rows);
    if (y < 0 || y >= frame.rows) continue;
    auto* row = frame.ptr<cv::Vec3b>(y);
    const auto* mag = magnified.ptr<cv::Vec3b>(r);
    for (int c = 0; c < magnified.cols; ++c) {
      const int x = mapped(c, centre.x, magnified.cols);
      if (x >= 0 && x < frame.cols) paint(row[x], mag[c], c, r);
    }
  }
}

// Columns are computed once per paste, so the cosine runs once per column rather than once per
// pixel.
std::vector<BinocularColumn> columnsOf(const BinocularShape& s) {
  std::vector<BinocularColumn> cols(s.magW);
  for (int c = 0; c < s.magW; ++c) cols[c] = s.column(c);
  return cols;
}

}  // namespace

BinocularPixel binocularPixel(int c, int r, int magW, int magH) {
  const BinocularShape s = shapeFor(magW, magH);
  return pixelOf(s, s.column(c), c, r);
}

cv::Mat scaledWindow(const cv::Mat& frame, cv::Rect window, cv::Size size) {
  // The window is clipped to the frame before resizing, so only real pixels are scaled.
  const cv::Rect inside = window & cv::Rect({}, frame.size());
  if (inside.empty() || size.width <= 0 || size.height <= 0) return {};
  cv::Mat scaled;
  cv::resize(frame(inside), scaled, size, 0, 0, cv::INTER_LINEAR);
  return scaled;
}

void pasteRect(cv::Mat& frame, const cv::Mat& magnified, cv::Point centre) {
  forEachMapped(frame, magnified, centre,
                [](cv::Vec3b& out, const cv::Vec3b& mag, int, int) { out = mag; });
}

void pasteRimmed(cv::Mat& frame, const cv::Mat& magnified, cv::Point centre) {
  const BinocularShape s = shapeFor(magnified.cols, magnified.rows);
  const std::vector<BinocularColumn> cols = columnsOf(s);
  forEachMapped(frame, magnified, centre, [&](cv::Vec3b& out, const cv::Vec3b& mag, int c, int r) {
    const BinocularPixel p = pixelOf(s, cols[c], c, r);
    if (!p.inside) return;
    if (!p.onRim) {
      out = mag;
    } else if (p.rimOf == RimPart::kMagnified) {
      // With a frame weight of 0, the rim pixel is the magnified colour scaled by rimWeight,
      // fading toward black.
      out = blend(mag, p.rimWeight, out, 0.0);
    } else if (p.rimOf == RimPart::kBackground) {
      out = blend(out, p.rimWeight, mag, 0.0);
    } else {
      out = cv::Vec3b(0, 0, 0);
    }
  });
}

void pasteShaped(cv::Mat& frame, const cv::Mat& magnified, cv::Point centre, int look) {
  // The whole frame goes black before pasting; magnify has already scaled the window, so its
  // source is not lost.
  if (look == kLookBlackOutside) frame.setTo(cv::Scalar::all(0));
  const BinocularShape s = shapeFor(magnified.cols, magnified.rows);
  const std::vector<BinocularColumn> cols = columnsOf(s);
  // With the soft edge, an edge pixel mixes (1 - edge) magnified with edge frame; the other look
  // leaves out the frame share and darkens the edge.
  const double backShare = look == kLookSoftEdge ? 1.0 : 0.0;
  forEachMapped(frame, magnified, centre, [&](cv::Vec3b& out, const cv::Vec3b& mag, int c, int r) {
    const BinocularPixel p = pixelOf(s, cols[c], c, r);
    if (!p.inside) return;
    out = p.onEdge ? blend(mag, 1.0 - p.edge, out, backShare * p.edge) : mag;
  });
}

bool magnify(cv::Mat& frame, cv::Rect window, cv::Point centre, const MagnifyOptions& o) {
  if (o.mode == kMagnifyOff || o.factor <= 0.0f) return false;
  const cv::Rect inside = window & cv::Rect({}, frame.size());
  // Example: a clipped window of 40 × 30 with factor 2.5 gives 100 × 75, truncated.
  const cv::Size size(static_cast<int>(inside.width * o.factor),
                      static_cast<int>(inside.height * o.factor));
  const cv::Mat magnified = scaledWindow(frame, inside, size);
  if (magnified.empty()) return false;
  // Rectangle mode ignores the variant; the binocular looks choose between the rimmed and the
  // shaped paste.
  if (o.mode == kMagnifyRect)
    pasteRect(frame, magnified, centre);
  else if (o.variant == kLookBlackRim)
    pasteRimmed(frame, magnified, centre);
  else
    pasteShaped(frame, magnified, centre, o.variant);
  return true;
}

}  // namespace zv
