#include "tracking/shot_cut.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace zv {

std::vector<float> colourHistograms(const cv::Mat& frame, const ShotCutOptions& o) {
  const int bins = std::max(o.binsPerChannel, 1);
  std::vector<float> h(static_cast<std::size_t>(bins) * 3, 0.0f);
  if (frame.empty()) return h;
  cv::Mat small;
  cv::resize(frame, small, o.thumbnail, 0, 0, cv::INTER_AREA);
  const float share = 1.0f / static_cast<float>(small.total());
  for (int y = 0; y < small.rows; ++y) {
    const cv::Vec3b* row = small.ptr<cv::Vec3b>(y);
    for (int x = 0; x < small.cols; ++x)
      for (int c = 0; c < 3; ++c) h[c * bins + row[x][c] * bins / 256] += share;
  }
  return h;
}

double histogramChange(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size() || a.empty()) return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / 2.0 / 3.0;
}

bool ShotCutDetector::cutAt(const cv::Mat& frame) {
  std::vector<float> h = colourHistograms(frame, options_);
  const bool first = previous_.empty();
  lastChange_ = first ? 0.0 : histogramChange(previous_, h);
  previous_ = std::move(h);
  if (first) return false;
  std::vector<double> recent(recent_.begin(), recent_.end());
  double usual = 0.0;
  if (!recent.empty()) {
    std::nth_element(recent.begin(), recent.begin() + recent.size() / 2, recent.end());
    usual = recent[recent.size() / 2];
  }
  recent_.push_back(lastChange_);
  while (static_cast<int>(recent_.size()) > std::max(options_.recentFrames, 1)) recent_.pop_front();
  return lastChange_ >= options_.changedPart && lastChange_ >= options_.recentFactor * usual;
}

}  // namespace zv
