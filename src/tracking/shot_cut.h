// Finds the frames where the picture changes shot: the colour histograms of
// two frames in a row differ in a large part of their pixels. Motion inside
// one shot moves pixels but keeps their colours, so it barely changes the
// histograms; a cut replaces them.
#pragma once

#include <deque>
#include <opencv2/core.hpp>
#include <vector>

namespace zv {

struct ShotCutOptions {
  int binsPerChannel = 16;
  // The part of the pixels (0..1) whose colour must change between two
  // frames for a cut: within a shot it stays below a few hundredths, across
  // the cuts of a dim scene it was 0.13 and more.
  double changedPart = 0.1;
  // ... and this many times the median change of the recent frames, so that
  // a restless shot (a flickering light, a shaking camera) is no string of
  // cuts.
  double recentFactor = 4.0;
  int recentFrames = 25;
  // ... and the picture's structure changes too: a grey thumbnail that still
  // correlates this well with the last one (zero-mean, normalized) shows the
  // same shot in another light, as after a camera's exposure step, which
  // shifts every colour without moving anything. Across a cut it lay
  // below 0.25, across an exposure step above 0.99.
  double sameShotCorrelation = 0.5;
  cv::Size thumbnail{80, 60};  // the frames are compared at this size
};

class ShotCutDetector {
 public:
  explicit ShotCutDetector(ShotCutOptions options = {}) : options_(options) {}

  // True when this frame (8-bit BGR) begins a new shot; false on the first.
  bool cutAt(const cv::Mat& frame);

  // How far the last frame's histograms lay from the one before (0..1).
  double lastChange() const { return lastChange_; }

 private:
  ShotCutOptions options_;
  std::vector<float> previous_;
  cv::Mat previousGrey_;       // the last frame's grey thumbnail
  std::deque<double> recent_;  // the changes of the recent frames
  double lastChange_ = 0.0;
};

// The colour histograms of a frame, one after another per channel, each
// summing to 1.
std::vector<float> colourHistograms(const cv::Mat& frame, const ShotCutOptions& options);

// Half the summed absolute difference of two histogram sets, per channel,
// averaged: the part of the pixels whose colour would have to change.
double histogramChange(const std::vector<float>& a, const std::vector<float>& b);

// The zero-mean normalized correlation of two grey thumbnails of one size
// (-1..1); 0 when either is one flat grey, which has no structure to keep.
double structureCorrelation(const cv::Mat& a, const cv::Mat& b);

}  // namespace zv
