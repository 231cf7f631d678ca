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

cv::Point discSource(const DiscSource& d, int x, int y) {
  const double dx = x - d.cx, dy = d.cy - y, dist = std::sqrt(dx * dx + dy * dy);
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
  const bool wholePicture = level == 1 || level == 3;
  const DiscSource d{wholePicture ? std::atan(double(h) / w) : 0.7853982,
                     double(wholePicture ? w : h),
                     0.5 * std::min(w, h),
                     static_cast<int>(w * 0.5 - 1),
                     static_cast<int>(h * 0.5 - 1),
                     w,
                     h};
  const cv::Mat in = image.clone();
  for (int y = region.y; y < region.br().y; ++y)
    for (int x = region.x; x < region.br().x; ++x) {
      if (inDisc(d, x, y))
        image.at<cv::Vec3b>(y, x) = in.at<cv::Vec3b>(discSource(d, x, y));
      else if (level >= 3)
        image.at<cv::Vec3b>(y, x) = cv::Vec3b(0, 0, 0);
    }
}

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
  target.copyTo(image);
}

}  // namespace zv
