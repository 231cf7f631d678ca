// The fifteen statistics of a set of pixels, the side panel that shows them
// as bars, and the profile graph of slot 36.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <opencv2/imgproc.hpp>

#include "workshop/filter_slots_page_two.h"
#include "workshop/pixel_runs.h"

namespace zv {
namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 512;
constexpr int kPanelWidth = 280;
constexpr int kPanelRows = 498;  // rows 1 to 498 of the side panel

// Running maximum, minimum and sum of one quantity.
struct Tally {
  int max = 0, min = 255;
  long long sum = 0;
  void add(int v) {
    max = std::max(max, v);
    min = std::min(min, v);
    sum += v;
  }
};

}  // namespace

namespace {

// Brightness, deviation, red, green and blue of one pixel (blue, green, red).
std::array<int, 5> pixelQuantities(const uchar* p) {
  const int b = p[0], g = p[1], r = p[2];
  const int m = (b + g + r) / 3;
  return {m, (std::abs(m - b) + std::abs(m - g) + std::abs(m - r)) / 3, r, g, b};
}

Statistics statisticsOf(const std::array<Tally, 5>& t, double meanDivisor) {
  Statistics s{};
  for (int k = 0; k < 5; ++k) {
    s[3 * k] = t[k].max;
    s[3 * k + 1] = t[k].min;
    s[3 * k + 2] = static_cast<int>(t[k].sum / meanDivisor);
  }
  return s;
}

#if CV_SIMD128
// The five quantities of sixteen pixels, as two halves of eight 16-bit lanes;
// x / 3 for x up to 765 is the high half of x * 21846.
void runQuantities(const uchar* p, cv::v_uint16x8 (&q)[5][2]) {
  const WidePixels w = loadWide(p);
  const cv::v_uint16x8 third = cv::v_setall_u16(21846);
  for (int half = 0; half < 2; ++half) {
    const cv::v_uint16x8 b = w.c[0][half], g = w.c[1][half], r = w.c[2][half];
    const cv::v_uint16x8 m = cv::v_mul_hi(b + g + r, third);
    q[0][half] = m;
    q[1][half] =
        cv::v_mul_hi(cv::v_absdiff(m, b) + cv::v_absdiff(m, g) + cv::v_absdiff(m, r), third);
    q[2][half] = r;
    q[3][half] = g;
    q[4][half] = b;
  }
}

// Maxima, minima and sums of the five quantities over runs of sixteen pixels,
// lane by lane.
struct RunTallies {
  cv::v_uint16x8 max[5], min[5];
  cv::v_uint32x4 sum[5];
  RunTallies() {
    for (int k = 0; k < 5; ++k) {
      max[k] = cv::v_setzero_u16();
      min[k] = cv::v_setall_u16(255);
      sum[k] = cv::v_setzero_u32();
    }
  }
  void add(const uchar* p) {
    cv::v_uint16x8 q[5][2];
    runQuantities(p, q);
    add(q);
  }
  void add(const cv::v_uint16x8 (&q)[5][2]) {
    for (int k = 0; k < 5; ++k) {
      max[k] = cv::v_max(max[k], cv::v_max(q[k][0], q[k][1]));
      min[k] = cv::v_min(min[k], cv::v_min(q[k][0], q[k][1]));
      cv::v_uint32x4 a, b, c, d;
      cv::v_expand(q[k][0], a, b);
      cv::v_expand(q[k][1], c, d);
      sum[k] += (a + b) + (c + d);
    }
  }
  void into(std::array<Tally, 5>& t) const {
    for (int k = 0; k < 5; ++k) {
      t[k].max = std::max<int>(t[k].max, cv::v_reduce_max(max[k]));
      t[k].min = std::min<int>(t[k].min, cv::v_reduce_min(min[k]));
      t[k].sum += cv::v_reduce_sum(sum[k]);
    }
  }
};
#endif

// What cv::line draws between two points of one column (or one row) with
// thickness 1 and line type 8: every pixel between them, both included, that
// lies inside the picture.
void columnSegment(cv::Mat& image, int x, int y0, int y1, const cv::Scalar& color) {
  if (x < 0 || x >= image.cols) return;
  const cv::Vec3b c(cv::saturate_cast<uchar>(color[0]), cv::saturate_cast<uchar>(color[1]),
                    cv::saturate_cast<uchar>(color[2]));
  const int top = std::max(0, std::min(y0, y1)),
            bottom = std::min(image.rows - 1, std::max(y0, y1));
  for (int y = top; y <= bottom; ++y) image.ptr<cv::Vec3b>(y)[x] = c;
}

void rowSegment(cv::Mat& image, int y, int x0, int x1, const cv::Scalar& color) {
  if (y < 0 || y >= image.rows) return;
  const cv::Vec3b c(cv::saturate_cast<uchar>(color[0]), cv::saturate_cast<uchar>(color[1]),
                    cv::saturate_cast<uchar>(color[2]));
  const int left = std::max(0, std::min(x0, x1)),
            right = std::min(image.cols - 1, std::max(x0, x1));
  cv::Vec3b* row = image.ptr<cv::Vec3b>(y);
  for (int x = left; x <= right; ++x) row[x] = c;
}

}  // namespace

Statistics pictureStatistics(const cv::Mat& image, const cv::Rect& area, double meanDivisor) {
  std::array<Tally, 5> t;  // brightness, deviation, red, green, blue
  for (int y = area.y; y < area.br().y; ++y) {
    const uchar* row = image.ptr<uchar>(y);
    int x = area.x;
#if CV_SIMD128
    // A run's lane sums stay below 2^32 for rows up to 2^20 pixels.
    RunTallies runs;
    for (; x + kPixelRun <= area.br().x; x += kPixelRun) runs.add(row + 3 * x);
    runs.into(t);
#endif
    for (; x < area.br().x; ++x) {
      const std::array<int, 5> q = pixelQuantities(row + 3 * x);
      for (int k = 0; k < 5; ++k) t[k].add(q[k]);
    }
  }
  return statisticsOf(t, meanDivisor);
}

namespace {

// The statistics of each row and each column of an area, and the tallies of
// all its pixels, from one walk over it.
struct AreaStatistics {
  std::vector<Statistics> rows, columns;
  std::array<Tally, 5> all;
};

AreaStatistics areaStatistics(const cv::Mat& image, const cv::Rect& area, double rowDivisor,
                              double columnDivisor) {
  // Per quantity and column: running maximum, minimum and sum, row by row.
  const int w = area.width;
  std::vector<ushort> maxima(5 * w, 0), minima(5 * w, 255);
  std::vector<uint32_t> sums(5 * w, 0);
  AreaStatistics out;
  out.rows.resize(area.height);
  for (int y = area.y; y < area.br().y; ++y) {
    const uchar* row = image.ptr<uchar>(y) + 3 * area.x;
    std::array<Tally, 5> t;
    int x = 0;
#if CV_SIMD128
    RunTallies runs;
    for (; x + kPixelRun <= w; x += kPixelRun) {
      cv::v_uint16x8 q[5][2];
      runQuantities(row + 3 * x, q);
      runs.add(q);
      for (int k = 0; k < 5; ++k)
        for (int half = 0; half < 2; ++half) {
          const int at = k * w + x + 8 * half;
          cv::v_store(&maxima[at], cv::v_max(cv::v_load(&maxima[at]), q[k][half]));
          cv::v_store(&minima[at], cv::v_min(cv::v_load(&minima[at]), q[k][half]));
          cv::v_uint32x4 lo, hi;
          cv::v_expand(q[k][half], lo, hi);
          cv::v_store(&sums[at], cv::v_load(&sums[at]) + lo);
          cv::v_store(&sums[at + 4], cv::v_load(&sums[at + 4]) + hi);
        }
    }
    runs.into(t);
#endif
    for (; x < w; ++x) {
      const std::array<int, 5> q = pixelQuantities(row + 3 * x);
      for (int k = 0; k < 5; ++k) {
        t[k].add(q[k]);
        const int at = k * w + x;
        maxima[at] = static_cast<ushort>(std::max<int>(maxima[at], q[k]));
        minima[at] = static_cast<ushort>(std::min<int>(minima[at], q[k]));
        sums[at] += q[k];
      }
    }
    out.rows[y - area.y] = statisticsOf(t, rowDivisor);
    for (int k = 0; k < 5; ++k) {
      out.all[k].max = std::max(out.all[k].max, t[k].max);
      out.all[k].min = std::min(out.all[k].min, t[k].min);
      out.all[k].sum += t[k].sum;
    }
  }
  out.columns.resize(w);
  for (int x = 0; x < w; ++x)
    for (int k = 0; k < 5; ++k) {
      out.columns[x][3 * k] = maxima[k * w + x];
      out.columns[x][3 * k + 1] = minima[k * w + x];
      out.columns[x][3 * k + 2] = static_cast<int>(sums[k * w + x] / columnDivisor);
    }
  return out;
}

}  // namespace

std::vector<Statistics> columnStatistics(const cv::Mat& image, const cv::Rect& area,
                                         double meanDivisor) {
  return areaStatistics(image, area, 1, meanDivisor).columns;
}

cv::Scalar statisticColor(int i, int v) {
  switch (i / 3) {
    case 0:
      return cv::Scalar(v, v, v);
    case 1:
      return cv::Scalar(127, 127, 127);
    case 2:
      return cv::Scalar(0, 0, v);
    case 3:
      return cv::Scalar(0, v, 0);
    case 4:
      return cv::Scalar(v, 0, 0);
    default:
      return cv::Scalar(127, 127, 127);  // bars 16 to 20
  }
}

cv::Mat statisticsSidePanel(const cv::Mat& output, const cv::Mat& panel,
                            const GraphSwitches& switches) {
  cv::Mat out = cv::Mat::zeros(kPictureHeight, kPictureWidth + kPanelWidth, CV_8UC3);
  output.copyTo(out.colRange(0, kPictureWidth));
  const Statistics s = pictureStatistics(output, {0, 0, kPictureWidth, kPictureHeight},
                                         double(kPictureWidth) * kPictureHeight);
  if (!panel.empty()) {
    const cv::Rect part(0, 0, std::min(panel.cols, kPanelWidth), std::min(panel.rows, kPanelRows));
    panel(part).copyTo(out(part + cv::Point(kPictureWidth, 1)));
  }
  for (int i = 0; i < kGraphSwitchCount; ++i) {
    if (!switches[i]) continue;
    const int v = i < kStatisticCount ? s[i] : 0;
    cv::rectangle(out, {650, 20 + 23 * i}, {650 + v, 27 + 23 * i}, statisticColor(i, v),
                  cv::FILLED);
  }
  return out;
}

void profileGraph(cv::Mat& image, const cv::Rect& region, int level,
                  const GraphSwitches& switches) {
  if (level != 1 && level != 2) return;
  const int w = image.cols, h = image.rows;
  const float scaleX = w < 256 ? w * 0.00390625f : 1.0f;
  const float scaleY = h < 256 ? h * 0.00390625f : 1.0f;
  const int bottom = h - 1;
  const bool rows = level == 1;
  const int lines = rows ? region.height : region.width;
  std::vector<Statistics> stats(lines);
  if (rows)
    for (int k = 0; k < lines; ++k)
      stats[k] = pictureStatistics(image, {region.x, region.y + k, region.width, 1}, w);
  else
    stats = columnStatistics(image, region, h);
  Statistics previous{};
  for (int k = 0; k < lines; ++k) {
    for (int i = 0; i < kStatisticCount; ++i) {
      if (!switches[i]) continue;
      const int v = stats[k][i], p = previous[i];
      if (rows)
        rowSegment(image, region.y + k, static_cast<int>(p * scaleX), static_cast<int>(v * scaleX),
                   statisticColor(i, v));
      else
        columnSegment(image, region.x + k, static_cast<int>(bottom - p * scaleY),
                      static_cast<int>(bottom - v * scaleY), statisticColor(i, v));
    }
    previous = stats[k];
  }
}

namespace {

// The chart's proportions, from the picture's size.
struct ChartScale {
  float bottom, o1, o2, o4, o6;
  float third;     // 0.3 x the shorter side
  float perValue;  // the shorter side / 850: rows per unit of a statistic
  float aspect;    // width / height for a portrait picture, else 1
  float ninetyPercentWidth;
};

// Every pixel of the picture set to one colour: the first row pixel by pixel,
// the others copied from it.
void fillPicture(cv::Mat& image, const cv::Vec3b& color) {
  if (image.empty()) return;
  cv::Vec3b* first = image.ptr<cv::Vec3b>(0);
  std::fill(first, first + image.cols, color);
  for (int y = 1; y < image.rows; ++y)
    std::copy(first, first + image.cols, image.ptr<cv::Vec3b>(y));
}

ChartScale chartScale(int w, int h) {
  const float shorter = static_cast<float>(h > w ? w : h);
  return {static_cast<float>(static_cast<int>(h - 1)),
          static_cast<float>(static_cast<int>(h * 0.01)),
          static_cast<float>(static_cast<int>(h * 0.02)),
          static_cast<float>(static_cast<int>(h * 0.04)),
          static_cast<float>(static_cast<int>(h * 0.06)),
          0.3f * shorter,
          static_cast<float>(shorter * 0.001176470588235294),
          h > w ? static_cast<float>(w) / static_cast<float>(h) : 1.0f,
          0.9f * static_cast<float>(w)};
}

void chartCurve(cv::Mat& canvas, int column, float base, const Statistics& previous,
                const Statistics& now, const GraphSwitches& switches, float perValue) {
  for (int i = 0; i < kStatisticCount; ++i)
    if (switches[i])
      columnSegment(canvas, column, static_cast<int>(base - previous[i] * perValue),
                    static_cast<int>(base - now[i] * perValue), statisticColor(i, now[i]));
}

}  // namespace

// All statistics are taken from the picture first; the chart is then drawn
// straight over it, which leaves what drawing on a new canvas and copying it
// over would.
void rowChart(cv::Mat& image, const cv::Rect& region, const GraphSwitches& switches) {
  const int w = image.cols, h = image.rows;
  const ChartScale c = chartScale(w, h);
  const AreaStatistics area = areaStatistics(image, region, w, h);
  const std::vector<Statistics>& rows = area.rows;
  const std::vector<Statistics>& columns = area.columns;
  const Statistics whole = region == cv::Rect(0, 0, w, h)
                               ? statisticsOf(area.all, double(w) * h)
                               : pictureStatistics(image, {0, 0, w, h}, double(w) * h);
  fillPicture(image, cv::Vec3b(196, 196, 40));
  Statistics previous{};
  for (int y = region.y; y < region.br().y; ++y) {
    const Statistics& now = rows[y - region.y];
    chartCurve(image, static_cast<int>(y * c.aspect), c.bottom - c.o4 - c.third, previous, now,
               switches, c.perValue);
    previous = now;
  }
  previous = {};
  for (int x = region.x; x < region.br().x; ++x) {
    const Statistics& now = columns[x - region.x];
    chartCurve(image, x, c.bottom - c.o2, previous, now, switches, c.perValue);
    previous = now;
  }
  for (float row : {c.bottom - c.o2 - c.third - c.o1, c.bottom - c.o4 - 2 * c.third - c.o1})
    cv::line(image, {0, static_cast<int>(row)}, {w - 1, static_cast<int>(row)}, cv::Scalar(0, 0, 0),
             1, cv::LINE_8);
  const float base = c.bottom - c.o6 - 2 * c.third;
  for (int k = 1; k <= kGraphSwitchCount; ++k) {
    if (!switches[k - 1]) continue;
    const int v = k <= kStatisticCount ? whole[k - 1] : 0;
    cv::rectangle(
        image,
        {static_cast<int>(c.ninetyPercentWidth * (0.05 * k - 0.025)), static_cast<int>(base)},
        {static_cast<int>(c.ninetyPercentWidth * (0.05 * k)),
         static_cast<int>(base - v * c.perValue)},
        statisticColor(k - 1, v), cv::FILLED);
  }
}

}  // namespace zv
