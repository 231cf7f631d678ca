// Slots whose result for a pixel depends on that pixel alone. Per-channel
// results come from 256-entry tables; the others from tables indexed by the
// channel sum, which decides a pixel's mean.
#include <algorithm>
#include <array>
#include <opencv2/core.hpp>
#include <vector>

#include "workshop/filter_slots.h"

namespace zv {
namespace {

constexpr int kSums = 766;  // channel sums 0..765

uchar clampByte(int v) {
  return static_cast<uchar>(std::clamp(v, 0, 255));
}

// A double stored the way a pixel write stores it: truncated, then clamped.
uchar storeClamped(double v) {
  if (v <= 0.0) return 0;
  if (v >= 255.0) return 255;
  return static_cast<uchar>(v);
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

void posterize(cv::Mat& image, const cv::Rect& region, int level, bool withoutCorrection) {
  if (level <= 1) return;
  const double step = 1.0 / level;
  std::array<int, 256> quantised;
  for (int c = 0; c < 256; ++c) quantised[c] = static_cast<int>(c * step) * level;
  std::array<float, kSums> mean;
  for (int s = 0; s < kSums; ++s) mean[s] = singleMean(s);
  for (int y = region.y; y < region.y + region.height; ++y) {
    uchar* p = image.ptr<uchar>(y) + 3 * region.x;
    for (int x = 0; x < region.width; ++x, p += 3) {
      const int q0 = quantised[p[0]], q1 = quantised[p[1]], q2 = quantised[p[2]];
      int d = 0;
      if (!withoutCorrection)
        d = static_cast<int>((mean[p[0] + p[1] + p[2]] - mean[q0 + q1 + q2]) * 0.33333334f);
      p[0] = static_cast<uchar>(std::min(q0 + d, 255));
      p[1] = static_cast<uchar>(std::min(q1 + d, 255));
      p[2] = static_cast<uchar>(std::min(q2 + d, 255));
    }
  }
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

void contrast(cv::Mat& image, const cv::Rect& region, int level) {
  const float amount = static_cast<float>(level - 256);
  std::array<int, kSums> change;
  for (int s = 0; s < kSums; ++s) {
    const float m = singleMean(s);
    change[s] = m >= 128.0f ? static_cast<int>((m - 128.0f) * amount * 0.007874016f)
                            : -static_cast<int>((127.0f - m) * amount * 0.007874016f);
  }
  for (int y = region.y; y < region.y + region.height; ++y) {
    uchar* p = image.ptr<uchar>(y) + 3 * region.x;
    for (int x = 0; x < region.width; ++x, p += 3) {
      const int d = change[p[0] + p[1] + p[2]];
      p[0] = clampByte(p[0] + d);
      p[1] = clampByte(p[1] + d);
      p[2] = clampByte(p[2] + d);
    }
  }
}

void saturation(cv::Mat& image, const cv::Rect& region, int level) {
  const float s = static_cast<float>(level - 256) / 255.0f;
  const double own = 2.0f * s + 3.0f;
  const double others = s;
  // By the channel's own value and the sum of the two others.
  std::vector<uchar> table(256 * 511);
  for (int c = 0; c < 256; ++c)
    for (int o = 0; o < 511; ++o) table[c * 511 + o] = storeClamped((own * c - others * o) / 3.0);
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
