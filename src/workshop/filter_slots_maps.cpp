// Second-page slots that map pixels by a test: the flat and edge map, and the
// threshold collection.
#include <cstdlib>

#include "workshop/filter_slots_page_two.h"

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

}  // namespace

void flatEdgeMap(cv::Mat& image, const cv::Rect& region, int level, int edgeColorMode) {
  const cv::Mat in = image(region).clone();
  const bool flatKeeps = edgeColorMode == 0 || edgeColorMode == 2;
  const cv::Vec3b flatColor = edgeColorMode == 1 ? cv::Vec3b::all(255) : cv::Vec3b::all(0);
  const cv::Vec3b edgeColor = edgeColorMode >= 2 ? cv::Vec3b::all(255) : cv::Vec3b::all(0);
  cv::Mat out = image(region);
  for (int y = 0; y < in.rows; ++y)
    for (int x = 0; x < in.cols; ++x) {
      const cv::Vec3b p = in.at<cv::Vec3b>(y, x);
      const bool edge = x > 0 && isEdge(p, in.at<cv::Vec3b>(y, x - 1), level);
      out.at<cv::Vec3b>(y, x) = edge ? edgeColor : flatKeeps ? p : flatColor;
    }
  for (int x = 0; x < in.cols; ++x)
    for (int y = 1; y < in.rows; ++y)
      if (isEdge(in.at<cv::Vec3b>(y, x), in.at<cv::Vec3b>(y - 1, x), level))
        out.at<cv::Vec3b>(y, x) = edgeColor;
}

void thresholdCollect(cv::Mat& image, const cv::Rect& region, int level, int channel,
                      CollectState& collect) {
  if (collect.image.size() != image.size() || level != collect.previousLevel)
    collect.image = cv::Mat::zeros(image.size(), CV_8UC3);
  collect.previousLevel = level;
  for (int y = region.y; y < region.br().y; ++y) {
    cv::Vec3b* p = image.ptr<cv::Vec3b>(y);
    cv::Vec3b* kept = collect.image.ptr<cv::Vec3b>(y);
    for (int x = region.x; x < region.br().x; ++x) {
      if (testedValue(p[x], channel) >= level) kept[x] = p[x];
      if (testedValue(kept[x], channel) > 0) p[x] = kept[x];
    }
  }
}

}  // namespace zv
