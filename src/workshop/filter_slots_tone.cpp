// Slots whose result for a pixel depends on that pixel alone. Per-channel
// results come from 256-entry tables; the others from tables indexed by the
// channel sum, which decides a pixel's mean.
#include <algorithm>
#include <array>
#include <opencv2/core.hpp>
#include <vector>

#include "workshop/filter_slots.h"
#include "workshop/pixel_runs.h"

namespace zv {
namespace {

constexpr int kSums = 766;  // channel sums 0..765

uchar clampByte(int v) {
  return static_cast<uchar>(std::clamp(v, 0, 255));
}

// The mean of a pixel with this channel sum, in single precision.
float singleMean(int sum) {
  return static_cast<float>(sum / 3.0);
}

// Applies a table per channel (blue, green, red) to the region.
void applyChannelTables(cv::Mat& image, const cv::Rect& region,
                        const std::array<std::array<uchar, 256>, 3>& tables) {
  for (int y = region.y; y < region.y + region.height; ++y) {
    uchar* p = image.ptr<uchar>(y) + 3 * region.x;
    for (int x = 0; x < region.width; ++x, p += 3) {
      p[0] = tables[0][p[0]];
      p[1] = tables[1][p[1]];
      p[2] = tables[2][p[2]];
    }
  }
}

std::array<uchar, 256> identityTable() {
  std::array<uchar, 256> t;
  for (int c = 0; c < 256; ++c) t[c] = static_cast<uchar>(c);
  return t;
}

std::array<uchar, 256> shiftTable(int shift) {
  std::array<uchar, 256> t;
  for (int c = 0; c < 256; ++c) t[c] = clampByte(c + shift);
  return t;
}

// Which channels (blue, green, red) slot 2 inverts for each level 1..7.
constexpr bool kInverted[8][3] = {{false, false, false}, {false, false, true}, {false, true, false},
                                  {true, false, false},  {false, true, true},  {true, true, false},
                                  {true, false, true},   {true, true, true}};

}  // namespace

namespace {

// Slot 1's pixel, the plain way: quantised channels from the table, the
// correction from the single-precision means of the channel sums.
struct PosterizeTables {
  std::array<int, 256> quantised;
  std::array<float, kSums> mean;
};

void posterizePixel(uchar* p, const PosterizeTables& t, bool withoutCorrection) {
  const int q0 = t.quantised[p[0]], q1 = t.quantised[p[1]], q2 = t.quantised[p[2]];
  int d = 0;
  if (!withoutCorrection)
    d = static_cast<int>((t.mean[p[0] + p[1] + p[2]] - t.mean[q0 + q1 + q2]) * 0.33333334f);
  p[0] = static_cast<uchar>(std::min(q0 + d, 255));
  p[1] = static_cast<uchar>(std::min(q1 + d, 255));
  p[2] = static_cast<uchar>(std::min(q2 + d, 255));
}

#if CV_SIMD128
// The quantisation of slot 1 on vector lanes: int(c * (1/P)) is c / P by an
// exact 16-bit reciprocal, except for the few values where the double product
// falls just below a whole number; those are patched from the table.
class VectorQuantiser {
 public:
  VectorQuantiser(int level, const std::array<int, 256>& table)
      : level_(static_cast<ushort>(level)), reciprocal_(static_cast<ushort>(65536 / level + 1)) {
    for (int c = 0; c < 256; ++c)
      if (((c * reciprocal_) >> 16) * level != table[c]) patches_.push_back({c, table[c]});
  }
  // Whether the patches stay few enough for the vector path to pay.
  bool usable() const { return patches_.size() <= 8; }
  cv::v_uint16x8 operator()(const cv::v_uint16x8& c) const {
    cv::v_uint16x8 q =
        cv::v_mul_wrap(cv::v_mul_hi(c, cv::v_setall_u16(reciprocal_)), cv::v_setall_u16(level_));
    for (const auto& [value, quantised] : patches_)
      q = cv::v_select(c == cv::v_setall_u16(static_cast<ushort>(value)),
                       cv::v_setall_u16(static_cast<ushort>(quantised)), q);
    return q;
  }

 private:
  ushort level_, reciprocal_;
  std::vector<std::pair<int, int>> patches_;
};

void posterizeRun(uchar* p, const VectorQuantiser& quantise, bool withoutCorrection) {
  const WidePixels w = loadWide(p);
  cv::v_int16x8 out[3][2];
  for (int half = 0; half < 2; ++half) {
    cv::v_uint16x8 q[3];
    for (int ch = 0; ch < 3; ++ch) q[ch] = quantise(w.c[ch][half]);
    cv::v_uint16x8 d = cv::v_setzero_u16();
    if (!withoutCorrection) {
      cv::v_float32x4 before[2], after[2];
      singleThirds(channelSum(w, half), before[0], before[1]);
      singleThirds(q[0] + q[1] + q[2], after[0], after[1]);
      const cv::v_float32x4 third = cv::v_setall_f32(0.33333334f);
      d = cv::v_pack_u(cv::v_trunc((before[0] - after[0]) * third),
                       cv::v_trunc((before[1] - after[1]) * third));
    }
    for (int ch = 0; ch < 3; ++ch)
      out[ch][half] = signedLanes(cv::v_min(q[ch] + d, cv::v_setall_u16(255)));
  }
  storeClampedWide(p, out);
}
#endif

}  // namespace

void posterize(cv::Mat& image, const cv::Rect& region, int level, bool withoutCorrection) {
  if (level <= 1) return;
  PosterizeTables t;
  const double step = 1.0 / level;
  for (int c = 0; c < 256; ++c) t.quantised[c] = static_cast<int>(c * step) * level;
  for (int s = 0; s < kSums; ++s) t.mean[s] = singleMean(s);
  auto pixel = [&](int y, int x) {
    posterizePixel(image.ptr<uchar>(y) + 3 * x, t, withoutCorrection);
  };
#if CV_SIMD128
  const VectorQuantiser quantise(level, t.quantised);
  if (quantise.usable())
    return forEachPixelRun(
        region,
        [&](int y, int x) {
          posterizeRun(image.ptr<uchar>(y) + 3 * x, quantise, withoutCorrection);
        },
        pixel);
#endif
  for (int y = region.y; y < region.y + region.height; ++y)
    for (int x = region.x; x < region.x + region.width; ++x) pixel(y, x);
}

void invertChannels(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1 || level > 7) return;
  std::array<uchar, 256> inverted;
  for (int c = 0; c < 256; ++c) inverted[c] = static_cast<uchar>(255 - c);
  const std::array<uchar, 256> same = identityTable();
  std::array<std::array<uchar, 256>, 3> tables;
  for (int ch = 0; ch < 3; ++ch) tables[ch] = kInverted[level][ch] ? inverted : same;
  applyChannelTables(image, region, tables);
}

void brightness(cv::Mat& image, const cv::Rect& region, int level) {
  const std::array<uchar, 256> t = shiftTable(level - 256);
  applyChannelTables(image, region, {t, t, t});
}

void channelShift(cv::Mat& image, const cv::Rect& region, int level, int channel) {
  std::array<std::array<uchar, 256>, 3> tables{identityTable(), identityTable(), identityTable()};
  tables[channel] = shiftTable(level - 256);
  applyChannelTables(image, region, tables);
}

namespace {

#if CV_SIMD128
// Slot 4 on sixteen pixels, in the single precision of the plain code.
void contrastRun(uchar* p, float amount) {
  const WidePixels w = loadWide(p);
  const cv::v_float32x4 k = cv::v_setall_f32(0.007874016f), a = cv::v_setall_f32(amount);
  const cv::v_float32x4 upper = cv::v_setall_f32(128.0f), lower = cv::v_setall_f32(127.0f);
  cv::v_int16x8 out[3][2];
  for (int half = 0; half < 2; ++half) {
    cv::v_float32x4 m[2];
    singleThirds(channelSum(w, half), m[0], m[1]);
    cv::v_int32x4 d[2];
    for (int i = 0; i < 2; ++i) {
      const cv::v_int32x4 up = cv::v_trunc((m[i] - upper) * a * k);
      const cv::v_int32x4 down = cv::v_setzero_s32() - cv::v_trunc((lower - m[i]) * a * k);
      d[i] = cv::v_select(cv::v_reinterpret_as_s32(m[i] >= upper), up, down);
    }
    const cv::v_int16x8 change = cv::v_pack(d[0], d[1]);
    for (int ch = 0; ch < 3; ++ch) out[ch][half] = signedLanes(w.c[ch][half]) + change;
  }
  storeClampedWide(p, out);
}
#endif

}  // namespace

void contrast(cv::Mat& image, const cv::Rect& region, int level) {
  const float amount = static_cast<float>(level - 256);
  std::array<int, kSums> change;
  for (int s = 0; s < kSums; ++s) {
    const float m = singleMean(s);
    change[s] = m >= 128.0f ? static_cast<int>((m - 128.0f) * amount * 0.007874016f)
                            : -static_cast<int>((127.0f - m) * amount * 0.007874016f);
  }
  forEachPixelRun(
      region,
      [&](int y, int x) {
#if CV_SIMD128
        contrastRun(image.ptr<uchar>(y) + 3 * x, amount);
#endif
      },
      [&](int y, int x) {
        uchar* p = image.ptr<uchar>(y) + 3 * x;
        const int d = change[p[0] + p[1] + p[2]];
        p[0] = clampByte(p[0] + d);
        p[1] = clampByte(p[1] + d);
        p[2] = clampByte(p[2] + d);
      });
}

void saturation(cv::Mat& image, const cv::Rect& region, int level) {
  const float s = static_cast<float>(level - 256) / 255.0f;
  const double own = 2.0f * s + 3.0f;
  const double others = s;
  // By the channel's own value and the sum of the two others: the stored
  // (own c - others o) / 3. own c - others o is exact in double (two floats
  // times small integers), and its third is never rounded up onto a whole
  // number (the difference is a multiple of 2^-31 below 2^13), so the stored
  // value is the floor of its third, clamped: found here by multiplying with
  // 1/3 and correcting the quotient by the exact remainder, without dividing.
  std::vector<uchar> table(256 * 511);
  for (int c = 0; c < 256; ++c) {
    const double ownPart = own * c;
    uchar* row = &table[c * 511];
    for (int o = 0; o < 511; ++o) {
      const double x = ownPart - others * o;
      int t = static_cast<int>(x * (1.0 / 3.0));
      const double rest = x - 3.0 * t;
      t += (rest >= 3.0) - (rest < 0.0);
      row[o] = static_cast<uchar>(std::clamp(t, 0, 255));
    }
  }
  for (int y = region.y; y < region.y + region.height; ++y) {
    uchar* p = image.ptr<uchar>(y) + 3 * region.x;
    for (int x = 0; x < region.width; ++x, p += 3) {
      const int b = p[0], g = p[1], r = p[2];
      p[0] = table[b * 511 + g + r];
      p[1] = table[g * 511 + b + r];
      p[2] = table[r * 511 + b + g];
    }
  }
}

}  // namespace zv
