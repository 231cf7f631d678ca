/*
 * Paints nearly grey pixels of an area with rule colours. Each rule becomes a table indexed by the
 * unchanged pixel's channel sum, 0 to 765, holding the band test and the offset to add.
 * colorizeArea builds these tables on every call, then walks the area row by row. Each output
 * pixel passes through the rules in order, using the sum taken from the frame.
 */
#include "effects/colorize.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace zv {

namespace {

constexpr int kSums = 766;  // channel sums 0 .. 3 x 255

int clampedByte(int v) {
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// A rule answered per channel sum of the unchanged pixel: the grey
// (B + G + R) / 3, computed in double precision and kept as a float, is a
// function of the sum, so the band test and the offset are looked up.
struct RuleTable {
  std::array<bool, kSums> inBand{};
  std::array<int, kSums> offset{};
  int blue = 0, green = 0, red = 0;
};

RuleTable tableOf(const ColorizeRule& r) {
  RuleTable t;
  t.blue = r.blue, t.green = r.green, t.red = r.red;
  for (int sum = 0; sum < kSums; ++sum) {
    // The grey is sum / 3 in double precision, then kept as a float; for example, sum 300 gives
    // 100.
    const float g = static_cast<float>(sum / 3.0);
    t.inBand[sum] = r.level - r.range < g && g < r.level + r.range;
    // The offset truncates toward zero. For example, grey 100.333 with own 90 gives 10, so the
    // rule colour (200, 50, 50) paints (210, 60, 60).
    t.offset[sum] = static_cast<int>(g - r.own);
  }
  return t;
}

bool colorless(int b, int g, int r, int limit) {
  return std::abs(b - g) <= limit && std::abs(b - r) <= limit && std::abs(g - r) <= limit;
}

void colorizePixel(cv::Vec3b& p, int sum, const std::vector<RuleTable>& tables, int limit) {
  int b = p[0], g = p[1], r = p[2];
  for (const RuleTable& t : tables) {
    // The colourless test reads the colour earlier rules left, so a pixel already coloured is
    // skipped by later rules unless that colour is itself within the limit.
    if (!t.inBand[sum] || !colorless(b, g, r, limit)) continue;
    const int offset = t.offset[sum];
    b = clampedByte(t.blue + offset);
    g = clampedByte(t.green + offset);
    r = clampedByte(t.red + offset);
  }
  p = cv::Vec3b(static_cast<uchar>(b), static_cast<uchar>(g), static_cast<uchar>(r));
}

}  // namespace

std::vector<ColorizeRule> colorizeRules(const std::vector<int>& flat, int count) {
  std::vector<ColorizeRule> rules;
  // Each rule takes six ints: blue, green, red, level, range, own. A partial group at the end of
  // the list is dropped.
  const int n = std::min(count, static_cast<int>(flat.size() / 6));
  for (int k = 0; k < n; ++k) {
    const int* v = flat.data() + 6 * k;
    rules.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
  }
  return rules;
}

void colorizeArea(cv::Mat& image, const cv::Mat& frame, cv::Rect area,
                  const std::vector<ColorizeRule>& rules, int greyLimit) {
  // The area is cut to the overlap of both images. With no rules nothing is painted, and no tables
  // are built.
  area &= cv::Rect(0, 0, std::min(image.cols, frame.cols), std::min(image.rows, frame.rows));
  if (rules.empty()) return;
  std::vector<RuleTable> tables;
  for (const ColorizeRule& r : rules) tables.push_back(tableOf(r));
  for (int y = area.y; y < area.y + area.height; ++y) {
    cv::Vec3b* row = image.ptr<cv::Vec3b>(y);
    const cv::Vec3b* in = frame.ptr<cv::Vec3b>(y);
    for (int x = area.x; x < area.x + area.width; ++x)
      colorizePixel(row[x], in[x][0] + in[x][1] + in[x][2], tables, greyLimit);
  }
}

cv::Mat colorize(const cv::Mat& frame, cv::Rect area, const std::vector<ColorizeRule>& rules,
                 int greyLimit) {
  cv::Mat image = frame.clone();
  colorizeArea(image, frame, area, rules, greyLimit);
  return image;
}

}  // namespace zv
