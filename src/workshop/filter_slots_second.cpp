// Slots that combine the frame with the second picture (another frame of the
// video, or of a second video), and the placement of that picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "workshop/filter_slots.h"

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
  forEachWritable(image, region, &second, [&](uchar* p, const uchar* s) {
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
  forEachWritable(image, region, &second, [&](uchar* p, const uchar* s) {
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
  forEachWritable(image, region, second, [&](uchar* p, const uchar* s) {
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
  forEachWritable(image, region, second, [&](uchar* p, const uchar* s) {
    const int g = grey[std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]})];
    for (int c = 0; c < 3; ++c) p[c] = clampByte(s ? s[c] + g : g);
  });
}

cv::Mat placeSecondPicture(const cv::Mat& picture, cv::Size frameSize,
                           const SecondPlacement& placement) {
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
