/*
 * Detects shot cuts by comparing each frame with the one before. cutAt shrinks each frame once and
 * derives colour histograms and a float grey thumbnail from it. It compares both with the copies
 * it stored from the previous call, then weighs the histogram change against the median of recent
 * changes. The frames must come in playing order, and the first call only seeds the stored state.
 */
#include "tracking/shot_cut.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

// The frame shrunk to the size the frames are compared at: first by whole
// factors (the area mean over whole blocks costs a small part of that over
// fractional ones, and the few columns and rows past the last whole block
// are left out), then the small picture to the size.
cv::Mat thumbnailOf(const cv::Mat& frame, const ShotCutOptions& o) {
  cv::Mat small;
  if (frame.empty() || o.thumbnail.empty()) return small;
  // For 1920x1080 to 80x60 the factors are 24 and 18, so the blocks are already 80x60. For
  // 1000x700 they are 12 and 11, so the 996x693 top-left part becomes 83x63.
  const int fx = std::max(1, frame.cols / o.thumbnail.width);
  const int fy = std::max(1, frame.rows / o.thumbnail.height);
  const cv::Size blocks(frame.cols / fx, frame.rows / fy);
  cv::Mat shrunk = frame;
  if (fx > 1 || fy > 1)
    cv::resize(frame(cv::Rect(0, 0, blocks.width * fx, blocks.height * fy)), shrunk, blocks, 0, 0,
               cv::INTER_AREA);
  cv::resize(shrunk, small, o.thumbnail, 0, 0, cv::INTER_AREA);
  return small;
}

std::vector<float> thumbnailHistograms(const cv::Mat& small, const ShotCutOptions& o) {
  const int bins = std::max(o.binsPerChannel, 1);
  std::vector<float> h(static_cast<std::size_t>(bins) * 3, 0.0f);
  if (small.empty()) return h;
  const float share = 1.0f / static_cast<float>(small.total());
  for (int y = 0; y < small.rows; ++y) {
    const cv::Vec3b* row = small.ptr<cv::Vec3b>(y);
    for (int x = 0; x < small.cols; ++x)
      for (int c = 0; c < 3; ++c) h[c * bins + row[x][c] * bins / 256] += share;
  }
  return h;
}

cv::Mat greyOfThumbnail(const cv::Mat& small) {
  cv::Mat grey;
  if (small.empty()) return grey;
  cv::cvtColor(small, grey, cv::COLOR_BGR2GRAY);
  grey.convertTo(grey, CV_32F);
  return grey;
}

}  // namespace

std::vector<float> colourHistograms(const cv::Mat& frame, const ShotCutOptions& o) {
  return thumbnailHistograms(thumbnailOf(frame, o), o);
}

double histogramChange(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size() || a.empty()) return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  // Each channel's absolute differences sum to at most 2, so dividing by 2 and by the 3 channels
  // keeps the result in 0..1.
  return sum / 2.0 / 3.0;
}

double structureCorrelation(const cv::Mat& a, const cv::Mat& b) {
  if (a.empty() || a.size() != b.size()) return 0.0;
  cv::Scalar meanA, deviationA, meanB, deviationB;
  cv::meanStdDev(a, meanA, deviationA);
  cv::meanStdDev(b, meanB, deviationB);
  // A thumbnail whose deviation is under one grey level counts as flat, and the normalized
  // correlation is not taken over it.
  if (deviationA[0] < 1.0 || deviationB[0] < 1.0) return 0.0;
  cv::Mat result;
  // Both images have one size, so the result holds a single value.
  cv::matchTemplate(a, b, result, cv::TM_CCOEFF_NORMED);
  return result.at<float>(0, 0);
}

bool ShotCutDetector::cutAt(const cv::Mat& frame) {
  // One thumbnail serves the histograms and the structure.
  const cv::Mat small = thumbnailOf(frame, options_);
  std::vector<float> h = thumbnailHistograms(small, options_);
  const bool first = previous_.empty();
  lastChange_ = first ? 0.0 : histogramChange(previous_, h);
  previous_ = std::move(h);
  cv::Mat grey = greyOfThumbnail(small);
  const double correlation = first ? 1.0 : structureCorrelation(previousGrey_, grey);
  previousGrey_ = std::move(grey);
  if (first) return false;
  // The median is taken from a copy, since nth_element reorders it, and before this frame's change
  // joins the list, so a cut is not weighed against itself.
  std::vector<double> recent(recent_.begin(), recent_.end());
  double usual = 0.0;
  if (!recent.empty()) {
    std::nth_element(recent.begin(), recent.begin() + recent.size() / 2, recent.end());
    usual = recent[recent.size() / 2];
  }
  recent_.push_back(lastChange_);
  while (static_cast<int>(recent_.size()) > std::max(options_.recentFrames, 1)) recent_.pop_front();
  return lastChange_ >= options_.changedPart && lastChange_ >= options_.recentFactor * usual &&
         correlation < options_.sameShotCorrelation;
}

}  // namespace zv
