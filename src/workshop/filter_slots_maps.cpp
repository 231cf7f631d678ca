// Second-page slots that map pixels by a test: the flat and edge map, and the
// threshold collection.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "workshop/filter_slots_page_two.h"
#include "workshop/pixel_runs.h"

namespace zv {
namespace {

bool isEdge(const cv::Vec3b& p, const cv::Vec3b& q, int threshold) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(p[c] - q[c]) >= threshold) return true;
  return false;
}

int testedValue(const cv::Vec3b& p, int channel) {
  switch (channel) {
    case 1:
      return p[2];
    case 2:
      return p[1];
    case 3:
      return p[0];
    default:
      return static_cast<int>((double(p[0]) + p[1] + p[2]) / 3.0);
  }
}

void flatEdgePixel(const std::vector<cv::Vec3b>& here, const std::vector<cv::Vec3b>& above,
                   cv::Vec3b* out, int x, int y, int level, bool flatKeeps,
                   const cv::Vec3b& flatColor, const cv::Vec3b& edgeColor) {
  const cv::Vec3b p = here[x];
  const bool edge =
      (x > 0 && isEdge(p, here[x - 1], level)) || (y > 0 && isEdge(p, above[x], level));
  out[x] = edge ? edgeColor : flatKeeps ? p : flatColor;
}

#if CV_SIMD128
// Sixteen pixels of a row below the first, none of them the row's first.
void flatEdgeRun(const cv::Vec3b* here, const cv::Vec3b* above, uchar* out, int level,
                 bool flatKeeps, const cv::Vec3b& flatColor, const cv::Vec3b& edgeColor) {
  const uchar* p = reinterpret_cast<const uchar*>(here);
  cv::v_uint8x16 c[3], left[3], up[3];
  cv::v_load_deinterleave(p, c[0], c[1], c[2]);
  cv::v_load_deinterleave(p - 3, left[0], left[1], left[2]);
  cv::v_load_deinterleave(reinterpret_cast<const uchar*>(above), up[0], up[1], up[2]);
  const cv::v_uint8x16 t = cv::v_setall_u8(static_cast<uchar>(level));
  cv::v_uint8x16 edge = cv::v_setzero_u8();
  for (int ch = 0; ch < 3; ++ch)
    edge |= (cv::v_absdiff(c[ch], left[ch]) >= t) | (cv::v_absdiff(c[ch], up[ch]) >= t);
  cv::v_uint8x16 o[3];
  for (int ch = 0; ch < 3; ++ch)
    o[ch] = cv::v_select(edge, cv::v_setall_u8(edgeColor[ch]),
                         flatKeeps ? c[ch] : cv::v_setall_u8(flatColor[ch]));
  cv::v_store_interleave(out, o[0], o[1], o[2]);
}

// The tested value of sixteen pixels (channel 0 the mean, 1 red, 2 green,
// 3 blue), as two halves of 16-bit lanes.
void testedRun(const WidePixels& w, int channel, cv::v_uint16x8 (&v)[2]) {
  for (int half = 0; half < 2; ++half)
    v[half] = channel == 0 ? cv::v_mul_hi(channelSum(w, half), cv::v_setall_u16(21846))
                           : w.c[3 - channel][half];
}

void collectRun(uchar* p, uchar* kept, int level, int channel) {
  const WidePixels pw = loadWide(p), kw = loadWide(kept);
  cv::v_uint16x8 tp[2], tk[2];
  testedRun(pw, channel, tp);
  testedRun(kw, channel, tk);
  const cv::v_uint16x8 vlevel = cv::v_setall_u16(static_cast<ushort>(level));
  cv::v_uint16x8 passes[2], shown[2];
  for (int half = 0; half < 2; ++half) {
    passes[half] = tp[half] >= vlevel;
    const cv::v_uint16x8 tested = cv::v_select(passes[half], tp[half], tk[half]);
    shown[half] = tested > cv::v_setzero_u16();
  }
  const cv::v_uint8x16 take = cv::v_pack(passes[0], passes[1]);
  const cv::v_uint8x16 show = cv::v_pack(shown[0], shown[1]);
  cv::v_uint8x16 pc[3], kc[3];
  cv::v_load_deinterleave(p, pc[0], pc[1], pc[2]);
  cv::v_load_deinterleave(kept, kc[0], kc[1], kc[2]);
  for (int ch = 0; ch < 3; ++ch) {
    kc[ch] = cv::v_select(take, pc[ch], kc[ch]);
    pc[ch] = cv::v_select(show, kc[ch], pc[ch]);
  }
  cv::v_store_interleave(kept, kc[0], kc[1], kc[2]);
  cv::v_store_interleave(p, pc[0], pc[1], pc[2]);
}
#endif

}  // namespace

// A pixel is an edge when it differs from its left neighbour or from the one
// above (in the slot's input) by the threshold in a channel; the column pass
// only ever writes edges, so one walk over the rows gives both passes. Only
// the row above is kept as it was.
void flatEdgeMap(cv::Mat& image, const cv::Rect& region, int level, int edgeColorMode) {
  const bool flatKeeps = edgeColorMode == 0 || edgeColorMode == 2;
  const cv::Vec3b flatColor = edgeColorMode == 1 ? cv::Vec3b::all(255) : cv::Vec3b::all(0);
  const cv::Vec3b edgeColor = edgeColorMode >= 2 ? cv::Vec3b::all(255) : cv::Vec3b::all(0);
  const int w = region.width;
  std::vector<cv::Vec3b> above(w), here(w);
  for (int y = 0; y < region.height; ++y) {
    cv::Vec3b* out = image.ptr<cv::Vec3b>(region.y + y) + region.x;
    std::copy(out, out + w, here.begin());
    int x = 0;
#if CV_SIMD128
    if (y > 0 && level >= 0 && level <= 255) {
      x = 1;  // the first pixel has no left neighbour
      for (; x + kPixelRun <= w; x += kPixelRun)
        flatEdgeRun(&here[x], &above[x], reinterpret_cast<uchar*>(out + x), level, flatKeeps,
                    flatColor, edgeColor);
      flatEdgePixel(here, above, out, 0, y, level, flatKeeps, flatColor, edgeColor);
    }
#endif
    for (; x < w; ++x)
      flatEdgePixel(here, above, out, x, y, level, flatKeeps, flatColor, edgeColor);
    std::swap(above, here);
  }
}

void thresholdCollect(cv::Mat& image, const cv::Rect& region, int level, int channel,
                      CollectState& collect) {
  if (collect.image.size() != image.size() || level != collect.previousLevel)
    collect.image = cv::Mat::zeros(image.size(), CV_8UC3);
  collect.previousLevel = level;
  for (int y = region.y; y < region.br().y; ++y) {
    cv::Vec3b* p = image.ptr<cv::Vec3b>(y);
    cv::Vec3b* kept = collect.image.ptr<cv::Vec3b>(y);
    int x = region.x;
#if CV_SIMD128
    if (level >= 0 && level <= 255 && channel >= 0 && channel <= 3)
      for (; x + kPixelRun <= region.br().x; x += kPixelRun)
        collectRun(reinterpret_cast<uchar*>(p + x), reinterpret_cast<uchar*>(kept + x), level,
                   channel);
#endif
    for (; x < region.br().x; ++x) {
      if (testedValue(p[x], channel) >= level) kept[x] = p[x];
      if (testedValue(kept[x], channel) > 0) p[x] = kept[x];
    }
  }
}

}  // namespace zv
