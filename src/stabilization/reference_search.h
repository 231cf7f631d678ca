// The search of the reference-area stabilization: the patch the reference
// area held in the previous frame is found again in the current frame by the
// sum of absolute grey differences over a sparse grid of sample points, first
// on a coarse grid of candidate positions inside the search margins, then at
// every position around the coarse match.
#pragma once

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

namespace zv {

// More sample points than this make a single candidate too slow to score; a
// larger reference area is sampled more sparsely instead (sampleStepWithinCapacity).
inline constexpr int kSampleCapacity = 500000;

// The sample points of a template: offsets (column, row) from its top-left
// corner and the template's grey value there, rounded to float.
struct SampleGrid {
  std::vector<cv::Point> offsets;
  std::vector<float> grey;
  cv::Point extent;  // the largest column and row of any offset
  int count() const { return static_cast<int>(offsets.size()); }
};

// Number of sample points of a template of this size at this spacing:
// ((height - 1) / step + 1) rows times ((width - 1) / step + 1) columns.
long long sampleCount(cv::Size templ, int step);

// The smallest spacing, at least `step` (and at least 1), that keeps the
// sample points of a template of this size within kSampleCapacity.
int sampleStepWithinCapacity(cv::Size templ, int step);

// Rows 0, step, 2 step, ... and within each row columns 0, step, 2 step, ...
// of an 8-bit BGR template; the grey value of a pixel is (B + G + R) / 3 in
// double precision.
SampleGrid sampleTemplate(const cv::Mat& templ, int step);

// A frame as B + G + R per pixel, from which the grey values are looked up.
struct GreyFrame {
  cv::Mat sums;  // CV_16UC1, continuous
  int width() const { return sums.cols; }
  int height() const { return sums.rows; }
};

GreyFrame greyFrame(const cv::Mat& frame);

// The score of the template's top-left corner at `at`: the sum of absolute
// grey differences over the samples inside the frame (accumulated in float),
// scaled up to all samples: N * G / (N - outside). False when no sample lies
// inside the frame: such a position has no score.
bool candidateScore(const GreyFrame& frame, const SampleGrid& samples, cv::Point at, float* score);

struct ReferenceSearchOptions {
  // Distance of the coarse candidates from the left/right and top/bottom
  // frame edges; negative margins let candidates reach beyond the edges.
  int marginX = 20;
  int marginY = 20;
  int searchStep = 4;  // spacing of the coarse grid and half width of the fine search
  cv::Size reference;  // size of the template on the first frame
  float frameWidth = 0.0f;
  float frameHeight = 0.0f;
};

struct ReferenceSearchResult {
  bool scored = false;  // some position of the fine search had a score
  float best = 0.0f;    // best score of the fine search
  int coarseCandidates = 0;
};

// Coarse search, then fine search around its best position. `match` holds
// the best top-left corner of the previous search and receives the new one;
// it keeps its value where no grid position is scored. On equal scores the
// earlier position, upper row first, then left column, stays.
ReferenceSearchResult searchReference(const GreyFrame& frame, const SampleGrid& samples,
                                      const ReferenceSearchOptions& options, cv::Point& match);

}  // namespace zv
