// Second-page slots that move pixels: the disc warp and the lens warp.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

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

// Calls row(y, ady) for each region row, the two rows at the same distance
// ady from cy one after the other.
template <typename Row>
void forRowPairs(const cv::Rect& region, int cy, int farthest, Row row) {
  for (int ady = 0; ady <= farthest; ++ady)
    for (int y : {cy - ady, cy + ady}) {
      if (y >= region.y && y < region.br().y) row(y, ady);
      if (ady == 0) break;
    }
}

}  // namespace

// The scale of a disc pixel depends only on the absolute offsets from the
// centre: it is found once per pair of rows at the same distance from cy.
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
  // By |x - cx|: outside the disc (-1), at its centre (0) or the scale.
  std::vector<double> scale(far.x + 1);
  int scaledRow = -1;
  forRowPairs(region, d.cy, far.y, [&](int y, int ady) {
    if (scaledRow != ady) {
      for (int adx = 0; adx <= far.x; ++adx) {
        const double dist = std::sqrt(double(adx) * adx + double(ady) * ady);
        if (!(dist <= d.R)) {
          scale[adx] = -1;
        } else if (dist == 0) {
          scale[adx] = 0;
        } else {
          const double phi = std::acos(adx / dist);
          const double e = phi <= d.A ? (d.D * 0.5) / (adx / dist) : (d.h / (ady / dist)) * 0.5;
          scale[adx] = e / d.R;
        }
      }
      scaledRow = ady;
    }
    cv::Vec3b* out = image.ptr<cv::Vec3b>(y);
    for (int x = region.x; x < region.br().x; ++x) {
      const double s = scale[std::abs(x - d.cx)];
      if (s < 0) {
        if (level >= 3) out[x] = cv::Vec3b(0, 0, 0);
      } else if (s == 0) {
        out[x] = in.ptr<cv::Vec3b>(y)[x];
      } else {
        const double dx = x - d.cx;
        out[x] = in.ptr<cv::Vec3b>(
            std::clamp(static_cast<int>((y - d.cy) * s + d.cy), 0,
                       h - 1))[std::clamp(static_cast<int>(dx * s + d.cx), 0, w - 1)];
      }
    }
  });
}

// rho depends only on r, which depends only on D = dx^2 + dy^2 (exact in
// single precision): it is found once per value of D and kept by D.
void lensWarp(cv::Mat& image, const cv::Rect& region, const LensSettings& lens) {
  const int w = image.cols, h = image.rows;
  cv::Mat target = lens.keepPicture ? image.clone() : cv::Mat::zeros(image.size(), CV_8UC3);
  const int cx = static_cast<int>(w * 0.5 - 1), cy = static_cast<int>(h * 0.5 - 1);
  const double f = lens.focus + 1, L = lens.radius;
  const cv::Point far = farthestOffsets(region, cx, cy);
  // Beyond (L + 1)^2 the distance exceeds L and nothing is written.
  const int64_t reach = std::min<int64_t>(int64_t{far.x} * far.x + int64_t{far.y} * far.y,
                                          (int64_t{lens.radius} + 1) * (lens.radius + 1));
  std::vector<double> rhoByD(static_cast<size_t>(std::max<int64_t>(reach, 0)) + 1,
                             std::numeric_limits<double>::quiet_NaN());
  forRowPairs(region, cy, far.y, [&](int y, int) {
    cv::Vec3b* out = target.ptr<cv::Vec3b>(y);
    const float dy = static_cast<float>(cy - y);
    for (int x = region.x; x < region.br().x; ++x) {
      const float dx = static_cast<float>(cx - x);
      const float d2 = dx * dx + dy * dy;
      const float r = std::sqrt(d2);
      if (r > L) continue;
      // cos(acos(-dx / r)) and sin(asin(-dy / r)) are the unit direction;
      // sqrt((f / cos z)^2 - f^2) with z = asin(r / L) is f tan z.
      double rho = 0, ux = 0, uy = 0;
      if (r > 0) {
        double& known = rhoByD[static_cast<size_t>(d2)];
        if (std::isnan(known)) {
          const double z = std::asin(r / L);
          known = std::sqrt(std::pow(f / std::cos(z), 2) - f * f);
        }
        rho = known;
        ux = -dx / r;
        uy = -dy / r;
      }
      const double sx = ux * rho + cx, sy = uy * rho + cy;
      if (!std::isfinite(sx) || !std::isfinite(sy)) continue;
      if (lens.bilinear) {
        if (sx >= 0 && sx < w - 1 && sy >= 0 && sy < h - 1) out[x] = bilinearAt(image, sx, sy);
      } else {
        // Truncated toward zero, so a source just left of or above the
        // picture still reads its first column or row.
        if (sx > -1 && sy > -1 && sx < w && sy < h)
          out[x] = image.ptr<cv::Vec3b>(static_cast<int>(sy))[static_cast<int>(sx)];
      }
    }
  });
  target.copyTo(image);
}

}  // namespace zv
