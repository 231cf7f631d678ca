// Slots that combine the frame with the second picture (another frame of the
// video, or of a second video), and the placement of that picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "workshop/filter_slots.h"
#include "workshop/pixel_runs.h"

namespace zv {
namespace {

constexpr int kSums = 766;  // channel sums 0..765

uchar clampByte(int v) {
  return static_cast<uchar>(std::clamp(v, 0, 255));
}

// The mean of each channel sum in single precision.
std::array<float, kSums> singleMeans() {
  std::array<float, kSums> m;
  for (int sum = 0; sum < kSums; ++sum) m[sum] = static_cast<float>(sum / 3.0);
  return m;
}

uchar storeClamped(double v) {
  if (v <= 0.0) return 0;
  if (v >= 255.0) return 255;
  return static_cast<uchar>(v);
}

double mean(const uchar* p) {
  return (static_cast<double>(p[0]) + p[1] + p[2]) / 3.0;
}

// The blend weights of slots 16 and 18, in single precision.
struct BlendWeights {
  double own;
  double second;
};

BlendWeights blendWeights(int level) {
  return {static_cast<float>(255 - level) * 0.003921569f, static_cast<float>(level) * 0.003921569f};
}

// Calls f(p, s) for every region pixel that may be written; p points into the
// picture, s into the placed second picture (nullptr without one).
template <typename F>
void forEachWritable(cv::Mat& image, const cv::Rect& region, const SecondPictureAtFrame* second,
                     F f) {
  const bool gated = second && !second->writable.empty();
  for (int y = region.y; y < region.y + region.height; ++y) {
    uchar* p = image.ptr<uchar>(y) + 3 * region.x;
    const uchar* s = second ? second->s.ptr<uchar>(y) + 3 * region.x : nullptr;
    const uchar* open = gated ? second->writable.ptr<uchar>(y) + region.x : nullptr;
    for (int x = 0; x < region.width; ++x, p += 3) {
      if (!open || open[x]) f(p, s);
      if (s) s += 3;
    }
  }
}

// The pixels of one region row at column x: the picture, the placed second
// picture (nullptr without one) and the writable mask (nullptr: all writable).
struct PixelsAt {
  uchar* p;
  const uchar* s;
  const uchar* open;
};

PixelsAt pixelsAt(cv::Mat& image, const SecondPictureAtFrame* second, int y, int x) {
  const bool gated = second && !second->writable.empty();
  return {image.ptr<uchar>(y) + 3 * x, second ? second->s.ptr<uchar>(y) + 3 * x : nullptr,
          gated ? second->writable.ptr<uchar>(y) + x : nullptr};
}

// Runs a slot over the region: run(at) on sixteen pixels at a time, pixel(p,
// s) on each remaining pixel that may be written.
template <typename Run, typename Pixel>
void forEachWritableRun(cv::Mat& image, const cv::Rect& region, const SecondPictureAtFrame* second,
                        Run run, Pixel pixel) {
  forEachPixelRun(
      region, [&](int y, int x) { run(pixelsAt(image, second, y, x)); },
      [&](int y, int x) {
        const PixelsAt at = pixelsAt(image, second, y, x);
        if (!at.open || *at.open) pixel(at.p, at.s);
      });
}

#if CV_SIMD128
// Stores sixteen results, clamped to 0..255, where the mask lets them be written.
void storeWritable(const PixelsAt& at, const cv::v_int16x8 (&c)[3][2]) {
  if (!at.open) return storeClampedWide(at.p, c);
  cv::v_uint8x16 old[3];
  cv::v_load_deinterleave(at.p, old[0], old[1], old[2]);
  const cv::v_uint8x16 closed = cv::v_load(at.open) == cv::v_setzero_u8();
  cv::v_uint8x16 out[3];
  for (int ch = 0; ch < 3; ++ch)
    out[ch] = cv::v_select(closed, old[ch], cv::v_pack_u(c[ch][0], c[ch][1]));
  cv::v_store_interleave(at.p, out[0], out[1], out[2]);
}

// Two halves of 8 lanes of 16 bits, as four groups of 2 doubles each.
void toDoubles(const cv::v_uint16x8 (&halves)[2], cv::v_float64x2 (&out)[8]) {
  for (int half = 0; half < 2; ++half) {
    cv::v_uint32x4 a, b;
    cv::v_expand(halves[half], a, b);
    const cv::v_int32x4 quads[2] = {cv::v_reinterpret_as_s32(a), cv::v_reinterpret_as_s32(b)};
    for (int q = 0; q < 2; ++q) {
      out[4 * half + 2 * q] = cv::v_cvt_f64(quads[q]);
      out[4 * half + 2 * q + 1] = cv::v_cvt_f64_high(quads[q]);
    }
  }
}

// Four groups of 2 doubles (of magnitude below 2^15), truncated to 16-bit lanes.
cv::v_int16x8 truncated(const cv::v_float64x2* v) {
  return cv::v_pack(cv::v_combine_low(cv::v_trunc(v[0]), cv::v_trunc(v[1])),
                    cv::v_combine_low(cv::v_trunc(v[2]), cv::v_trunc(v[3])));
}
#endif

}  // namespace

void imageBlend(cv::Mat& image, const cv::Rect& region, int level,
                const SecondPictureAtFrame& second) {
  const BlendWeights w = blendWeights(level);
  std::vector<uchar> blend(256 * 256);  // by own value * 256 + second value
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) blend[a * 256 + b] = storeClamped(w.own * a + w.second * b);
  forEachWritable(image, region, &second, [&](uchar* p, const uchar* s) {
    for (int c = 0; c < 3; ++c) p[c] = blend[p[c] * 256 + s[c]];
  });
}

void brightnessTransfer(cv::Mat& image, const cv::Rect& region, int level,
                        const SecondPictureAtFrame& second, bool towardSecond) {
  const float k = static_cast<float>(level) * 0.003921569f;
  const std::array<float, kSums> mean = singleMeans();
  auto run = [&](const PixelsAt& at) {
#if CV_SIMD128
    const WidePixels p = loadWide(at.p), s = loadWide(at.s);
    const cv::v_float32x4 vk = cv::v_setall_f32(k);
    cv::v_int16x8 out[3][2];
    for (int half = 0; half < 2; ++half) {
      cv::v_float32x4 mp[2], ms[2];
      singleThirds(channelSum(p, half), mp[0], mp[1]);
      singleThirds(channelSum(s, half), ms[0], ms[1]);
      cv::v_int32x4 shift[2];
      for (int i = 0; i < 2; ++i)
        shift[i] = cv::v_floor(towardSecond ? (ms[i] - mp[i]) * vk : (mp[i] - ms[i]) * vk);
      const cv::v_int16x8 d = cv::v_pack(shift[0], shift[1]);
      for (int ch = 0; ch < 3; ++ch) out[ch][half] = signedLanes(p.c[ch][half]) + d;
    }
    storeWritable(at, out);
#endif
  };
  forEachWritableRun(image, region, &second, run, [&](uchar* p, const uchar* s) {
    const float mp = mean[p[0] + p[1] + p[2]], ms = mean[s[0] + s[1] + s[2]];
    const float d = towardSecond ? (ms - mp) * k : (mp - ms) * k;
    // c + d is exact in double, so truncating it (and clamping) is c + floor(d).
    const int shift = static_cast<int>(std::floor(d));
    for (int c = 0; c < 3; ++c) p[c] = clampByte(p[c] + shift);
  });
}

void colorTransfer(cv::Mat& image, const cv::Rect& region, int level,
                   const SecondPictureAtFrame& second) {
  const BlendWeights w = blendWeights(level);
  std::array<double, kSums> third;  // mean(p) by the channel sum
  for (int sum = 0; sum < kSums; ++sum) third[sum] = sum / 3.0;
  auto run = [&](const PixelsAt& at) {
#if CV_SIMD128
    const WidePixels p = loadWide(at.p), s = loadWide(at.s);
    ushort sums[16];
    cv::v_store(sums, channelSum(p, 0));
    cv::v_store(sums + 8, channelSum(p, 1));
    cv::v_float64x2 mix[3][8];
    for (int ch = 0; ch < 3; ++ch) {
      cv::v_float64x2 own[8], other[8];
      toDoubles(p.c[ch], own);
      toDoubles(s.c[ch], other);
      for (int g = 0; g < 8; ++g)
        mix[ch][g] = cv::v_setall_f64(w.own) * own[g] + cv::v_setall_f64(w.second) * other[g];
    }
    // The results are truncated first and clamped by the saturating packs:
    // a value in (-1, 0) truncates to 0 as the clamp would make it.
    const cv::v_float64x2 three = cv::v_setall_f64(3.0);
    for (int g = 0; g < 8; ++g) {
      const cv::v_float64x2 mean(third[sums[2 * g]], third[sums[2 * g + 1]]);
      const cv::v_float64x2 keep = mean - (mix[0][g] + mix[1][g] + mix[2][g]) / three;
      for (int ch = 0; ch < 3; ++ch) mix[ch][g] = mix[ch][g] + keep;
    }
    cv::v_int16x8 out[3][2];
    for (int ch = 0; ch < 3; ++ch)
      for (int half = 0; half < 2; ++half) out[ch][half] = truncated(&mix[ch][4 * half]);
    storeWritable(at, out);
#endif
  };
  forEachWritableRun(image, region, &second, run, [&](uchar* p, const uchar* s) {
    double mix[3];
    for (int c = 0; c < 3; ++c) mix[c] = w.own * p[c] + w.second * s[c];
    const double keep = mean(p) - (mix[0] + mix[1] + mix[2]) / 3.0;
    for (int c = 0; c < 3; ++c) p[c] = storeClamped(mix[c] + keep);
  });
}

// The arithmetic of slots 19 and 20 is exact in double up to the last
// fraction, so truncating c - (m - P) is c - ceil(m - P), and truncating
// p + s - mean(s) - 255 + P is p + s - ceil(mean(s)) - 255 + P, before the clamp.
void meanSet(cv::Mat& image, const cv::Rect& region, int level,
             const SecondPictureAtFrame* second) {
  std::array<int, kSums> ownShift, secondCeil;
  for (int sum = 0; sum < kSums; ++sum) {
    ownShift[sum] = -static_cast<int>(std::ceil(sum / 3.0 - level));
    secondCeil[sum] = static_cast<int>(std::ceil(sum / 3.0));
  }
  auto run = [&](const PixelsAt& at) {
#if CV_SIMD128
    // ceil(sum / 3) is (sum + 2) / 3, by the exact 16-bit reciprocal 21846.
    auto ceilThird = [](const cv::v_uint16x8& sum) {
      return signedLanes(cv::v_mul_hi(sum + cv::v_setall_u16(2), cv::v_setall_u16(21846)));
    };
    const WidePixels p = loadWide(at.p);
    const cv::v_int16x8 vlevel = cv::v_setall_s16(static_cast<short>(level));
    cv::v_int16x8 out[3][2];
    if (at.s) {
      const WidePixels s = loadWide(at.s);
      for (int half = 0; half < 2; ++half) {
        const cv::v_int16x8 shift = vlevel - cv::v_setall_s16(255) - ceilThird(channelSum(s, half));
        for (int ch = 0; ch < 3; ++ch)
          out[ch][half] = signedLanes(p.c[ch][half] + s.c[ch][half]) + shift;
      }
    } else {
      for (int half = 0; half < 2; ++half) {
        const cv::v_int16x8 shift = vlevel - ceilThird(channelSum(p, half));
        for (int ch = 0; ch < 3; ++ch) out[ch][half] = signedLanes(p.c[ch][half]) + shift;
      }
    }
    storeWritable(at, out);
#endif
  };
  forEachWritableRun(image, region, second, run, [&](uchar* p, const uchar* s) {
    if (s) {
      const int shift = -secondCeil[s[0] + s[1] + s[2]] - 255 + level;
      for (int c = 0; c < 3; ++c) p[c] = clampByte(p[c] + s[c] + shift);
    } else {
      const int shift = ownShift[p[0] + p[1] + p[2]];
      for (int c = 0; c < 3; ++c) p[c] = clampByte(p[c] + shift);
    }
  });
}

void chromaMap(cv::Mat& image, const cv::Rect& region, int level,
               const SecondPictureAtFrame* second) {
  std::array<int, 256> grey;  // by the spread of the channels
  for (int d = 0; d < 256; ++d)
    grey[d] = static_cast<int>(static_cast<double>(d) * (2000 - level) * 0.00390625);
  auto pixel = [&](uchar* p, const uchar* s) {
    const int g = grey[std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]})];
    for (int c = 0; c < 3; ++c) p[c] = clampByte(s ? s[c] + g : g);
  };
  // The product of the spread and 2000 - P is a whole number and 0.00390625
  // is 2^-8, so g is that product shifted right by 8 while it is not negative.
  const int factor = 2000 - level;
  auto run = [&](const PixelsAt& at) {
#if CV_SIMD128
    cv::v_uint8x16 c[3];
    cv::v_load_deinterleave(at.p, c[0], c[1], c[2]);
    cv::v_uint16x8 spread[2];
    cv::v_expand(cv::v_max(cv::v_max(c[0], c[1]), c[2]) - cv::v_min(cv::v_min(c[0], c[1]), c[2]),
                 spread[0], spread[1]);
    cv::v_int16x8 g[2];
    for (int half = 0; half < 2; ++half) {
      cv::v_uint32x4 lo, hi;
      cv::v_mul_expand(spread[half], cv::v_setall_u16(static_cast<ushort>(factor)), lo, hi);
      g[half] = signedLanes(cv::v_pack(lo >> 8, hi >> 8));
    }
    cv::v_int16x8 out[3][2];
    if (at.s) {
      const WidePixels s = loadWide(at.s);
      for (int ch = 0; ch < 3; ++ch)
        for (int half = 0; half < 2; ++half) out[ch][half] = signedLanes(s.c[ch][half]) + g[half];
    } else {
      for (int ch = 0; ch < 3; ++ch)
        for (int half = 0; half < 2; ++half) out[ch][half] = g[half];
    }
    storeWritable(at, out);
#endif
  };
  if (factor < 0 || factor > 65535) return forEachWritable(image, region, second, pixel);
  forEachWritableRun(image, region, second, run, pixel);
}

cv::Mat placeSecondPicture(const cv::Mat& picture, cv::Size frameSize,
                           const SecondPlacement& placement) {
  // Unplaced and of the frame's size, the picture is its own placement; the
  // slots only read it, pixel by pixel at the place they write.
  if (!placement.shifted && picture.size() == frameSize && picture.type() == CV_8UC3)
    return picture;
  cv::Mat placed = cv::Mat::zeros(frameSize, CV_8UC3);
  if (picture.empty()) return placed;
  if (!placement.shifted) {
    const cv::Rect common = cv::Rect({}, frameSize) & cv::Rect({}, picture.size());
    picture(common).copyTo(placed(common));
    return placed;
  }
  const double f = placement.scalePercent * 0.01;
  cv::Mat scaled = picture;
  if (f != 1.0) {
    const cv::Size size(static_cast<int>(picture.cols * f), static_cast<int>(picture.rows * f));
    if (size.width <= 0 || size.height <= 0) return placed;
    cv::resize(picture, scaled, size, 0, 0, cv::INTER_LINEAR);
  }
  // Points up to the scaled size minus 1 (exclusive) are read; the rest stays black.
  const cv::Rect readable(0, 0, scaled.cols - 1, scaled.rows - 1);
  const cv::Rect wanted(placement.shiftX, placement.shiftY, frameSize.width, frameSize.height);
  const cv::Rect source = readable & wanted;
  if (source.empty()) return placed;
  scaled(source).copyTo(placed(source - cv::Point(placement.shiftX, placement.shiftY)));
  return placed;
}

}  // namespace zv
