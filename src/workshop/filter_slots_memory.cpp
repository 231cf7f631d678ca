// Second-page slots that remember: the memory image (kept for the run) and
// the trail of earlier frames.
#include <array>
#include <vector>

#include "workshop/filter_slots_page_two.h"
#include "workshop/pixel_runs.h"

namespace zv {
namespace {

using Ints = cv::Vec3i;  // blue, green, red

int intMean(const Ints& p) {
  return (p[0] + p[1] + p[2]) / 3;
}

Ints ints(const cv::Vec3b& p) {
  return {p[0], p[1], p[2]};
}

cv::Vec3b bytes(const Ints& q) {
  return cv::Vec3b(static_cast<uchar>(q[0]), static_cast<uchar>(q[1]), static_cast<uchar>(q[2]));
}

bool inWidenedRange(const Ints& p, const ColorRange& r, int t) {
  return r.blueMin - t <= p[0] && p[0] <= r.blueMax + t && r.greenMin - t <= p[1] &&
         p[1] <= r.greenMax + t && r.redMin - t <= p[2] && p[2] <= r.redMax + t;
}

bool nearReference(int mean, const ColorRange& r, int t) {
  const int k = (r.redMin + r.greenMin + r.blueMin) / 3;
  return k - t <= mean && mean <= k + t;
}

// The memory's rules but the blend: whether p replaces the remembered q.
bool memoryTakes(const Ints& p, const Ints& q, const MemoryRuleSettings& s) {
  const int mc = intMean(p), mq = intMean(q), t = s.tolerance;
  switch (s.rule) {
    case kTakeBrighter:
      return mq - t < mc;
    case kTakeDarker:
      return mc < mq + t;
    case kTakeInColorRange:
      return inWidenedRange(p, s.range, t);
    case kTakeAboveLevel:
      return t <= mc;
    case kTakeBelowLevel:
      return mc <= t;
    case kTakeNearRangeMinimum:
      return nearReference(mc, s.range, t);
    default:
      return false;
  }
}

// The trail's rules: as the memory's, but the colour range and the levels
// also need the trail pixel not to pass already, and the blend always takes.
bool trailTakes(const Ints& p, const Ints& q, const MemoryRuleSettings& s) {
  const int mc = intMean(p), mt = intMean(q), t = s.tolerance;
  switch (s.rule) {
    case kTakeBrighter:
      return mt - t < mc;
    case kTakeDarker:
      return mc < mt + t;
    case kTakeInColorRange:
      return inWidenedRange(p, s.range, t) && !inWidenedRange(q, s.range, t);
    case kTakeAboveLevel:
      return t <= mc && mt < t;
    case kTakeBelowLevel:
      return mc <= t && t < mt;
    case kTakeNearRangeMinimum:
      return nearReference(mc, s.range, t) && !nearReference(mt, s.range, t);
    default:
      return true;
  }
}

}  // namespace

void memoryImage(cv::Mat& image, const cv::Rect& region, const MemoryRuleSettings& settings,
                 int currentFrame, MemoryState& memory) {
  if (memory.planes.size() != image.size()) {
    memory.planes = cv::Mat::zeros(image.size(), CV_32SC3);
    image(region).convertTo(memory.planes(region), CV_32SC3);
  }
  const bool newFrame = currentFrame != memory.previousFrame;
  memory.previousFrame = currentFrame;
  for (int y = region.y; y < region.br().y; ++y) {
    cv::Vec3b* p = image.ptr<cv::Vec3b>(y);
    Ints* q = memory.planes.ptr<Ints>(y);
    for (int x = region.x; x < region.br().x; ++x) {
      const Ints pi = ints(p[x]);
      if (settings.rule == kBlend) {
        if (newFrame)
          q[x] = Ints(int((q[x][0] + pi[0]) * 0.5), int((q[x][1] + pi[1]) * 0.5),
                      int((q[x][2] + pi[2]) * 0.5));
      } else if (memoryTakes(pi, q[x], settings)) {
        q[x] = pi;
      }
      p[x] = bytes(q[x]);
    }
  }
}

namespace {

#if CV_SIMD128
// The trail's rules on sixteen pixels p (from the earlier frame) against the
// trail at `t`, whose integer means are `meanT`: a byte mask, all ones where
// p replaces the trail pixel.
cv::v_uint8x16 trailTakesRun(const WidePixels& p, const uchar* t, const uchar* meanT,
                             const MemoryRuleSettings& s) {
  const cv::v_int16x8 tol = cv::v_setall_s16(static_cast<short>(s.tolerance));
  const ColorRange& r = s.range;
  const int k = (r.redMin + r.greenMin + r.blueMin) / 3;
  auto within = [](const cv::v_int16x8& v, int lo, int hi) {
    return (v >= cv::v_setall_s16(static_cast<short>(lo))) &
           (v <= cv::v_setall_s16(static_cast<short>(hi)));
  };
  auto inRange = [&](const WidePixels& q, int half) {
    const int t = s.tolerance;
    return within(signedLanes(q.c[0][half]), r.blueMin - t, r.blueMax + t) &
           within(signedLanes(q.c[1][half]), r.greenMin - t, r.greenMax + t) &
           within(signedLanes(q.c[2][half]), r.redMin - t, r.redMax + t);
  };
  if (s.rule == kTakeInColorRange) {
    const WidePixels q = loadWide(t);
    return cv::v_reinterpret_as_u8(
        cv::v_pack(inRange(p, 0) & ~inRange(q, 0), inRange(p, 1) & ~inRange(q, 1)));
  }
  cv::v_uint16x8 mtHalves[2];
  cv::v_expand(cv::v_load(meanT), mtHalves[0], mtHalves[1]);
  cv::v_int16x8 takes[2];
  for (int half = 0; half < 2; ++half) {
    const cv::v_int16x8 mc =
        signedLanes(cv::v_mul_hi(channelSum(p, half), cv::v_setall_u16(21846)));
    const cv::v_int16x8 mt = signedLanes(mtHalves[half]);
    switch (s.rule) {
      case kTakeBrighter:
        takes[half] = mt - tol < mc;
        break;
      case kTakeDarker:
        takes[half] = mc < mt + tol;
        break;
      case kTakeAboveLevel:
        takes[half] = (tol <= mc) & (mt < tol);
        break;
      case kTakeBelowLevel:
        takes[half] = (mc <= tol) & (tol < mt);
        break;
      case kTakeNearRangeMinimum:
        takes[half] = within(mc, k - s.tolerance, k + s.tolerance) &
                      ~within(mt, k - s.tolerance, k + s.tolerance);
        break;
      default:
        takes[half] = cv::v_setall_s16(-1);
        break;
    }
  }
  return cv::v_reinterpret_as_u8(cv::v_pack(takes[0], takes[1]));
}
// The unfaded take on sixteen pixels: p replaces the trail where `takes` is
// set, and the trail's means follow.
void takeRun(const uchar* p, uchar* t, uchar* meanT, const cv::v_uint8x16& takes) {
  cv::v_uint8x16 pc[3], tc[3];
  cv::v_load_deinterleave(p, pc[0], pc[1], pc[2]);
  cv::v_load_deinterleave(t, tc[0], tc[1], tc[2]);
  for (int c = 0; c < 3; ++c) tc[c] = cv::v_select(takes, pc[c], tc[c]);
  cv::v_store_interleave(t, tc[0], tc[1], tc[2]);
  const WidePixels w = loadWide(t);
  const cv::v_uint16x8 third = cv::v_setall_u16(21846);
  cv::v_store(meanT, cv::v_pack(cv::v_mul_hi(channelSum(w, 0), third),
                                cv::v_mul_hi(channelSum(w, 1), third)));
}
#endif

// The faded take of one frame: int(w p + (1 - w) t) per channel value, with
// w p in double and (1 - w) t in single precision, for every p and t. The
// trail stays within 0..255, since w + (1 - w) exceeds 1 by far less than
// 1/255.
std::vector<uchar> fadeTable(double w, float rest) {
  std::vector<uchar> table(256 * 256);
  std::array<float, 256> restPart;  // (1 - w) t, rounded to single precision
  for (int t = 0; t < 256; ++t) restPart[t] = rest * static_cast<float>(t);
  for (int p = 0; p < 256; ++p) {
    const double own = w * p;
    uchar* row = &table[p * 256];
    int t = 0;
#if CV_SIMD128
    const cv::v_float64x2 vown = cv::v_setall_f64(own);
    for (; t < 256; t += 8) {
      cv::v_int32x4 q[2];
      for (int i = 0; i < 2; ++i) {
        const cv::v_float32x4 r = cv::v_load(&restPart[t + 4 * i]);
        q[i] = cv::v_combine_low(cv::v_trunc(vown + cv::v_cvt_f64(r)),
                                 cv::v_trunc(vown + cv::v_cvt_f64_high(r)));
      }
      cv::v_pack_u_store(row + t, cv::v_pack(q[0], q[1]));
    }
#endif
    for (; t < 256; ++t) row[t] = static_cast<uchar>(static_cast<int>(own + restPart[t]));
  }
  return table;
}

}  // namespace

// The trail is kept in bytes. Frame 0 only starts it: taking a pixel equal to
// the trail (w = 1) leaves the trail as it is.
void frameTrail(cv::Mat& image, const cv::Rect& region, int level,
                const MemoryRuleSettings& settings, bool fade, const std::vector<cv::Mat>& frames) {
  if (frames.empty() || level < 1) return;
  cv::Mat trail = frames[0](region).clone();
  // The integer mean of each trail pixel, kept up to date as pixels are taken.
  cv::Mat meanT(region.size(), CV_8U);
  auto meanOf = [](const uchar* t) { return static_cast<uchar>((t[0] + t[1] + t[2]) / 3); };
  for (int y = 0; y < region.height; ++y)
    for (int x = 0; x < region.width; ++x)
      meanT.ptr<uchar>(y)[x] = meanOf(trail.ptr<uchar>(y) + 3 * x);
  const int n = level;
  const int count = std::min<int>(n, static_cast<int>(frames.size()));
  for (int k = 1; k < count; ++k) {
    const double w = double(n - k) / n;
    const float rest = static_cast<float>(1.0 - w);
    const std::vector<uchar> faded = fade ? fadeTable(w, rest) : std::vector<uchar>();
    for (int y = 0; y < region.height; ++y) {
      const uchar* p = frames[k].ptr<uchar>(region.y + y) + 3 * region.x;
      uchar* t = trail.ptr<uchar>(y);
      uchar* mt = meanT.ptr<uchar>(y);
      auto take = [&](int x) {
        const uchar* from = p + 3 * x;
        uchar* to = t + 3 * x;
        const uchar b = fade ? faded[from[0] * 256 + to[0]] : from[0];
        const uchar g = fade ? faded[from[1] * 256 + to[1]] : from[1];
        const uchar r = fade ? faded[from[2] * 256 + to[2]] : from[2];
        to[0] = b;
        to[1] = g;
        to[2] = r;
        mt[x] = static_cast<uchar>((b + g + r) / 3);
      };
      int x = 0;
#if CV_SIMD128
      for (; x + kPixelRun <= region.width; x += kPixelRun) {
        const cv::v_uint8x16 takes =
            trailTakesRun(loadWide(p + 3 * x), t + 3 * x, mt + x, settings);
        if (!fade) {  // whole runs: the trail takes p where the mask is set
          takeRun(p + 3 * x, t + 3 * x, mt + x, takes);
          continue;
        }
        for (unsigned bits = cv::v_signmask(takes); bits; bits &= bits - 1)
          take(x + __builtin_ctz(bits));
      }
#endif
      for (; x < region.width; ++x) {
        const Ints pi(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
        const Ints ti(t[3 * x], t[3 * x + 1], t[3 * x + 2]);
        if (trailTakes(pi, ti, settings)) take(x);
      }
    }
  }
  trail.copyTo(image(region));
}

}  // namespace zv
