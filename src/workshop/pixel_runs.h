// Runs of sixteen pixels for the filter slots that work pixel by pixel: with
// OpenCV's portable 128-bit vectors a slot handles sixteen blue-green-red
// pixels per step and the rest of each row one at a time with its plain code.
// Both paths must store the same bytes: the vector code evaluates each formula
// with the same operations in the same precision (single-precision lanes for
// single-precision formulas, double lanes for double ones), so the rounding
// steps stay those of the plain code.
#pragma once

#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>

namespace zv {

// Pixels per vector step; 0 where the build has no 128-bit vectors.
#if CV_SIMD128
inline constexpr int kPixelRun = 16;
#else
inline constexpr int kPixelRun = 0;
#endif

// Calls run(y, x) for every run of kPixelRun pixels starting at column x of
// region row y, and pixel(y, x) for the columns left over at the row's end.
template <typename Run, typename Pixel>
void forEachPixelRun(const cv::Rect& region, Run run, Pixel pixel) {
  for (int y = region.y; y < region.y + region.height; ++y) {
    int x = region.x;
    if constexpr (kPixelRun > 0)
      for (; x + kPixelRun <= region.x + region.width; x += kPixelRun) run(y, x);
    for (; x < region.x + region.width; ++x) pixel(y, x);
  }
}

#if CV_SIMD128

// Sixteen pixels as three planes of sixteen bytes, widened to two halves of
// eight 16-bit lanes each: c[channel][half].
struct WidePixels {
  cv::v_uint16x8 c[3][2];
};

inline WidePixels loadWide(const uchar* p) {
  cv::v_uint8x16 b, g, r;
  cv::v_load_deinterleave(p, b, g, r);
  WidePixels w;
  cv::v_expand(b, w.c[0][0], w.c[0][1]);
  cv::v_expand(g, w.c[1][0], w.c[1][1]);
  cv::v_expand(r, w.c[2][0], w.c[2][1]);
  return w;
}

// Stores three planes of signed 16-bit results, each clamped to 0..255 by the
// saturating pack.
inline void storeClampedWide(uchar* p, const cv::v_int16x8 (&c)[3][2]) {
  cv::v_store_interleave(p, cv::v_pack_u(c[0][0], c[0][1]), cv::v_pack_u(c[1][0], c[1][1]),
                         cv::v_pack_u(c[2][0], c[2][1]));
}

// The sum of a pixel's three channels (at most 765).
inline cv::v_uint16x8 channelSum(const WidePixels& w, int half) {
  return w.c[0][half] + w.c[1][half] + w.c[2][half];
}

// sum / 3 in single precision for the low and high four lanes of a sum. The
// single-precision quotient of an integer sum by 3 equals the double quotient
// converted to single precision: a sum's third never lies near the midpoint
// of two floats, so the double rounding cannot move it.
inline void singleThirds(const cv::v_uint16x8& sum, cv::v_float32x4& lo, cv::v_float32x4& hi) {
  cv::v_uint32x4 a, b;
  cv::v_expand(sum, a, b);
  const cv::v_float32x4 three = cv::v_setall_f32(3.0f);
  lo = cv::v_cvt_f32(cv::v_reinterpret_as_s32(a)) / three;
  hi = cv::v_cvt_f32(cv::v_reinterpret_as_s32(b)) / three;
}

inline cv::v_int16x8 signedLanes(const cv::v_uint16x8& v) {
  return cv::v_reinterpret_as_s16(v);
}

#endif

}  // namespace zv
