// Slots that combine the frame with the second picture (another frame of the
// video, or of a second video), and the placement of that picture.
#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "workshop/filter_slots.h"

namespace zv {
namespace {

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
  forEachWritable(image, region, &second, [&](uchar* p, const uchar* s) {
    for (int c = 0; c < 3; ++c) p[c] = storeClamped(w.own * p[c] + w.second * s[c]);
  });
}

void brightnessTransfer(cv::Mat& image, const cv::Rect& region, int level,
                        const SecondPictureAtFrame& second, bool towardSecond) {
  const float k = static_cast<float>(level) * 0.003921569f;
  forEachWritable(image, region, &second, [&](uchar* p, const uchar* s) {
    const float mp = static_cast<float>(mean(p));
    const float ms = static_cast<float>(mean(s));
    const double d = towardSecond ? (ms - mp) * k : (mp - ms) * k;
    for (int c = 0; c < 3; ++c) p[c] = storeClamped(p[c] + d);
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

void meanSet(cv::Mat& image, const cv::Rect& region, int level,
             const SecondPictureAtFrame* second) {
  forEachWritable(image, region, second, [&](uchar* p, const uchar* s) {
    if (s) {
      const double ms = mean(s);
      for (int c = 0; c < 3; ++c) p[c] = storeClamped(p[c] + s[c] - ms - 255 + level);
    } else {
      const double m = mean(p);
      for (int c = 0; c < 3; ++c) p[c] = storeClamped(p[c] - (m - level));
    }
  });
}

void chromaMap(cv::Mat& image, const cv::Rect& region, int level,
               const SecondPictureAtFrame* second) {
  forEachWritable(image, region, second, [&](uchar* p, const uchar* s) {
    const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    const int g = static_cast<int>(static_cast<double>(spread) * (2000 - level) * 0.00390625);
    for (int c = 0; c < 3; ++c) p[c] = storeClamped(s ? s[c] + g : g);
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
