// Second-page slots whose result for a pixel depends on that pixel alone.
#include <algorithm>
#include <array>
#include <vector>

#include "workshop/filter_slots_page_two.h"
#include "workshop/pixel_runs.h"

namespace zv {
namespace {

// Values strictly between 0 and 255 are truncated toward zero, e.g. 127.9 stores 127.
uchar storeClamped(double v) {
  if (v <= 0.0) return 0;
  if (v >= 255.0) return 255;
  return static_cast<uchar>(v);
}

// Visits every pixel of the region row by row; the region must lie inside an 8-bit three-channel
// image.
template <typename F>
void forEachPixel(cv::Mat& image, const cv::Rect& region, F f) {
  for (int y = region.y; y < region.y + region.height; ++y) {
    cv::Vec3b* p = image.ptr<cv::Vec3b>(y) + region.x;
    for (int x = 0; x < region.width; ++x) f(p[x]);
  }
}

// Truncated mean of the three channels, e.g. (10, 11, 13) gives 34 / 3 = 11.
int intMean(const cv::Vec3b& p) {
  return static_cast<int>((double(p[0]) + p[1] + p[2]) / 3.0);
}

// Which channels (blue, green, red) slot 21 mirrors for P - 1 = 0..6.
constexpr bool kMirrored[7][3] = {{true, true, true},  {true, true, false},  {true, false, true},
                                  {false, true, true}, {true, false, false}, {false, false, true},
                                  {false, true, false}};

}  // namespace

// Each chosen channel becomes p - 2m + 255 clamped to 0..255, where m is the truncated mean; e.g.
// level 1 turns (100, 100, 100) into (155, 155, 155). Levels outside 1..7 leave the picture
// unchanged.
void brightnessInvert(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1 || level > 7) return;
  const bool* chosen = kMirrored[level - 1];
  // The first lambda handles sixteen pixels from column x; without 128-bit vectors it is empty and
  // never called, and the second does every pixel.
  forEachPixelRun(
      region,
      [&](int y, int x) {
#if CV_SIMD128
        // int(m) is the channel sum / 3, the high half of sum * 21846.
        uchar* p = image.ptr<uchar>(y) + 3 * x;
        const WidePixels w = loadWide(p);
        cv::v_int16x8 out[3][2];
        for (int half = 0; half < 2; ++half) {
          const cv::v_int16x8 m =
              signedLanes(cv::v_mul_hi(channelSum(w, half), cv::v_setall_u16(21846)));
          // m is at most 255, so shift lies in -255..255 and the channel plus shift fits a signed
          // 16-bit lane; the saturating pack in storeClampedWide then does the clamp.
          const cv::v_int16x8 shift = cv::v_setall_s16(255) - (m + m);
          for (int c = 0; c < 3; ++c)
            out[c][half] = signedLanes(w.c[c][half]) + (chosen[c] ? shift : cv::v_setzero_s16());
        }
        storeClampedWide(p, out);
#endif
      },
      [&](int y, int x) {
        cv::Vec3b& p = image.ptr<cv::Vec3b>(y)[x];
        const int m = intMean(p);
        for (int c = 0; c < 3; ++c)
          if (chosen[c]) p[c] = static_cast<uchar>(std::clamp(p[c] - 2 * m + 255, 0, 255));
      });
}

// Each result is a function of the channel value alone (and, with `shadow`,
// of int(m)): a table per call, looked up per channel.
void gain(cv::Mat& image, const cv::Rect& region, int level, bool shadow) {
  // level counts hundredths, e.g. level 150 gives g = 1.5, so a channel of 200 becomes 300 and
  // stores 255.
  const float g = static_cast<float>(level) * 0.01f;
  if (!shadow) {
    std::array<uchar, 256> times;
    for (int c = 0; c < 256; ++c) times[c] = storeClamped(double(c) * g);
    return forEachPixel(image, region, [&](cv::Vec3b& p) {
      for (int c = 0; c < 3; ++c) p[c] = times[p[c]];
    });
  }
  std::vector<uchar> lifted(256 * 256);  // by int(m) * 256 + channel value
  for (int m = 0; m < 256; ++m) {
    // Darker pixels get a larger lift: it is level / (m + 1) * 2.56, e.g. level 50 lifts by 128 at
    // m = 0 but by only about 0.5 at m = 255, which truncates back to the channel value.
    const double lift = (g * 100.0f / static_cast<float>(m + 1)) * 2.56;
    for (int c = 0; c < 256; ++c) lifted[m * 256 + c] = storeClamped(c + lift);
  }
  forEachPixel(image, region, [&](cv::Vec3b& p) {
    // Integer division of the channel sum by 3 gives the same row as intMean.
    const uchar* row = &lifted[((p[0] + p[1] + p[2]) / 3) * 256];
    for (int c = 0; c < 3; ++c) p[c] = row[p[c]];
  });
}

// Only channel 0 (blue), 1 (green) or 2 (red) is scaled, by the same hundredths table as gain.
void channelGain(cv::Mat& image, const cv::Rect& region, int level, int channel) {
  const double g = level * 0.01;
  std::array<uchar, 256> times;
  for (int c = 0; c < 256; ++c) times[c] = storeClamped(double(c) * g);
  forEachPixel(image, region, [&](cv::Vec3b& p) { p[channel] = times[p[channel]]; });
}

void dominantChannel(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1 || level > 8) return;
  forEachPixel(image, region, [&](cv::Vec3b& p) {
    // A copy is needed because p is overwritten before in[d] is read.
    const cv::Vec3b in = p;
    if (level == 7) return void(p = cv::Vec3b(in[1], in[2], in[0]));
    if (level == 8) return void(p = cv::Vec3b(in[2], in[0], in[1]));
    int d = 0;  // blue, then green, then red; a later channel wins ties
    if (in[1] >= in[d]) d = 1;
    if (in[2] >= in[d]) d = 2;
    // Levels 1 to 3 zero the other channels; levels 4 to 6 set them to half the sum of the two
    // non-dominant channels, e.g. level 5 turns (10, 20, 30) into (30, 15, 15).
    const int kind = (level - 1) % 3;  // 0 keep, 1 next, 2 previous
    const int target = kind == 0 ? d : kind == 1 ? (d + 1) % 3 : (d + 2) % 3;
    const uchar others =
        level >= 4 ? static_cast<uchar>((int(in[0]) + in[1] + in[2] - in[d]) * 0.5) : 0;
    p = cv::Vec3b::all(others);
    p[target] = in[d];
  });
}

}  // namespace zv
