// Second-page slots whose result for a pixel depends on that pixel alone.
#include <algorithm>

#include "workshop/filter_slots_page_two.h"

namespace zv {
namespace {

uchar storeClamped(double v) {
  if (v <= 0.0) return 0;
  if (v >= 255.0) return 255;
  return static_cast<uchar>(v);
}

template <typename F>
void forEachPixel(cv::Mat& image, const cv::Rect& region, F f) {
  for (int y = region.y; y < region.y + region.height; ++y) {
    cv::Vec3b* p = image.ptr<cv::Vec3b>(y) + region.x;
    for (int x = 0; x < region.width; ++x) f(p[x]);
  }
}

int intMean(const cv::Vec3b& p) {
  return static_cast<int>((double(p[0]) + p[1] + p[2]) / 3.0);
}

// Which channels (blue, green, red) slot 21 mirrors for P - 1 = 0..6.
constexpr bool kMirrored[7][3] = {{true, true, true},  {true, true, false},  {true, false, true},
                                  {false, true, true}, {true, false, false}, {false, false, true},
                                  {false, true, false}};

}  // namespace

void brightnessInvert(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1 || level > 7) return;
  const bool* chosen = kMirrored[level - 1];
  forEachPixel(image, region, [&](cv::Vec3b& p) {
    const int m = intMean(p);
    for (int c = 0; c < 3; ++c)
      if (chosen[c]) p[c] = static_cast<uchar>(std::clamp(p[c] - 2 * m + 255, 0, 255));
  });
}

void gain(cv::Mat& image, const cv::Rect& region, int level, bool shadow) {
  const float g = static_cast<float>(level) * 0.01f;
  forEachPixel(image, region, [&](cv::Vec3b& p) {
    if (shadow) {
      const double lift = (g * 100.0f / static_cast<float>(intMean(p) + 1)) * 2.56;
      for (int c = 0; c < 3; ++c) p[c] = storeClamped(p[c] + lift);
    } else {
      for (int c = 0; c < 3; ++c) p[c] = storeClamped(double(p[c]) * g);
    }
  });
}

void channelGain(cv::Mat& image, const cv::Rect& region, int level, int channel) {
  const double g = level * 0.01;
  forEachPixel(image, region,
               [&](cv::Vec3b& p) { p[channel] = storeClamped(double(p[channel]) * g); });
}

void dominantChannel(cv::Mat& image, const cv::Rect& region, int level) {
  if (level < 1 || level > 8) return;
  forEachPixel(image, region, [&](cv::Vec3b& p) {
    const cv::Vec3b in = p;
    if (level == 7) return void(p = cv::Vec3b(in[1], in[2], in[0]));
    if (level == 8) return void(p = cv::Vec3b(in[2], in[0], in[1]));
    int d = 0;  // blue, then green, then red; a later channel wins ties
    if (in[1] >= in[d]) d = 1;
    if (in[2] >= in[d]) d = 2;
    const int kind = (level - 1) % 3;  // 0 keep, 1 next, 2 previous
    const int target = kind == 0 ? d : kind == 1 ? (d + 1) % 3 : (d + 2) % 3;
    const uchar others =
        level >= 4 ? static_cast<uchar>((int(in[0]) + in[1] + in[2] - in[d]) * 0.5) : 0;
    p = cv::Vec3b::all(others);
    p[target] = in[d];
  });
}

}  // namespace zv
