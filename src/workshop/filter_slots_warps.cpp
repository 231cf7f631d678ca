// Second-page slots that move pixels: the disc warp and the lens warp.
#include <algorithm>
#include <cmath>

#include "workshop/filter_slots_page_two.h"

namespace zv {
namespace {

struct DiscSource {
  double A, D, R;
  int cx, cy, w, h;
};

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

namespace {

// The largest distance of a region column from cx and of a region row from cy.
cv::Point farthestOffsets(const cv::Rect& region, int cx, int cy) {
  return {std::max(std::abs(region.x - cx), std::abs(region.br().x - 1 - cx)),
          std::max(std::abs(region.y - cy), std::abs(region.br().y - 1 - cy))};
}

// The distinct offsets among (+-a, +-b), and with `swapped` also (+-b, +-a).
int mirroredOffsets(int a, int b, bool swapped, cv::Point (&out)[8]) {
  int n = 0;
  auto add = [&](int dx, int dy) {
    for (int i = 0; i < n; ++i)
      if (out[i] == cv::Point(dx, dy)) return;
    out[n++] = {dx, dy};
  };
  for (int sx : {1, -1})
    for (int sy : {1, -1}) {
      add(sx * a, sy * b);
      if (swapped) add(sx * b, sy * a);
    }
  return n;
}

}  // namespace

// The scale of a disc pixel depends only on the absolute offsets from the
// centre, so it is found once for the (up to) four pixels that share them.
void discWarp(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1 || level > 4) return;
  const int w = image.cols, h = image.rows;
  const bool wholePicture = level == 1 || level == 3;
  const DiscSource d{wholePicture ? std::atan(double(h) / w) : 0.7853982,
                     double(wholePicture ? w : h),
                     0.5 * std::min(w, h),
                     static_cast<int>(w * 0.5 - 1),
                     static_cast<int>(h * 0.5 - 1),
                     w,
                     h};
  const cv::Mat in = image.clone();
  const cv::Point far = farthestOffsets(region, d.cx, d.cy);
  for (int ady = 0; ady <= far.y; ++ady)
    for (int adx = 0; adx <= far.x; ++adx) {
      cv::Point offsets[8];
      const int n = mirroredOffsets(adx, ady, false, offsets);
      // dx = x - cx and dy = cy - y.
      const double dist = std::sqrt(double(adx) * adx + double(ady) * ady);
      const bool inside = dist <= d.R;
      double scale = 0;
      if (inside && dist != 0) {
        const double phi = std::acos(adx / dist);
        const double e = phi <= d.A ? (d.D * 0.5) / (adx / dist) : (d.h / (ady / dist)) * 0.5;
        scale = e / d.R;
      }
      for (int i = 0; i < n; ++i) {
        const int x = d.cx + offsets[i].x, y = d.cy - offsets[i].y;
        if (!region.contains({x, y})) continue;
        cv::Vec3b& out = image.at<cv::Vec3b>(y, x);
        if (!inside) {
          if (level >= 3) out = cv::Vec3b(0, 0, 0);
        } else if (dist == 0) {
          out = in.at<cv::Vec3b>(y, x);
        } else {
          const double dx = offsets[i].x;
          out = in.at<cv::Vec3b>(std::clamp(static_cast<int>((y - d.cy) * scale + d.cy), 0, h - 1),
                                 std::clamp(static_cast<int>(dx * scale + d.cx), 0, w - 1));
        }
      }
    }
}

// rho depends only on r, which depends only on dx^2 + dy^2 (exact in single
// precision): it is found once for the (up to) eight pixels at the offsets
// (+-a, +-b) and (+-b, +-a) from the centre.
void lensWarp(cv::Mat& image, const cv::Rect& region, const LensSettings& lens) {
  const int w = image.cols, h = image.rows;
  cv::Mat target = lens.keepPicture ? image.clone() : cv::Mat::zeros(image.size(), CV_8UC3);
  const int cx = static_cast<int>(w * 0.5 - 1), cy = static_cast<int>(h * 0.5 - 1);
  const double f = lens.focus + 1, L = lens.radius;
  const cv::Point far = farthestOffsets(region, cx, cy);
  const int extent = std::max(far.x, far.y);
  for (int a = 0; a <= extent; ++a)
    for (int b = 0; b <= a; ++b) {
      cv::Point offsets[8];  // (dx, dy) = (cx - x, cy - y)
      const int n = mirroredOffsets(a, b, true, offsets);
      bool any = false;
      for (int i = 0; i < n && !any; ++i)
        any = region.contains({cx - offsets[i].x, cy - offsets[i].y});
      if (!any) continue;
      const float fa = static_cast<float>(a), fb = static_cast<float>(b);
      const float r = std::sqrt(fa * fa + fb * fb);
      if (r > L) continue;
      // cos(acos(-dx / r)) and sin(asin(-dy / r)) are the unit direction;
      // sqrt((f / cos z)^2 - f^2) with z = asin(r / L) is f tan z.
      double rho = 0;
      if (r > 0) {
        const double z = std::asin(r / L);
        rho = std::sqrt(std::pow(f / std::cos(z), 2) - f * f);
      }
      for (int i = 0; i < n; ++i) {
        const int x = cx - offsets[i].x, y = cy - offsets[i].y;
        if (!region.contains({x, y})) continue;
        const float dx = static_cast<float>(offsets[i].x), dy = static_cast<float>(offsets[i].y);
        const double ux = r > 0 ? double(-dx / r) : 0.0, uy = r > 0 ? double(-dy / r) : 0.0;
        const double sx = ux * rho + cx, sy = uy * rho + cy;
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
    }
  target.copyTo(image);
}

}  // namespace zv
