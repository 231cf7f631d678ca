#include "stabilization/reference_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <opencv2/core/hal/intrin.hpp>

namespace zv {

namespace {

// Grey value of every possible B + G + R, so that a frame pixel costs one
// table read instead of a conversion.
struct GreyOfSum {
  std::array<double, 766> value{};
  GreyOfSum() {
    for (int s = 0; s < 766; ++s) value[s] = s * 0.3333333333333333;
  }
};

const double* greyOfSum() {
  static const GreyOfSum table;
  return table.value.data();
}

// B + G + R of each pixel of a row: sixteen pixels per step with OpenCV's
// portable 128-bit vectors (the sums are exact either way), the rest one by
// one. It runs over every pixel of every frame, as long as a third of the
// decoding of the frame when done pixel by pixel.
void channelSumRow(const uchar* in, std::uint16_t* out, int width) {
  int x = 0;
#if CV_SIMD128
  constexpr int kRun = cv::v_uint8x16::nlanes;
  for (; x + kRun <= width; x += kRun) {
    cv::v_uint8x16 b, g, r;
    cv::v_load_deinterleave(in + 3 * x, b, g, r);
    cv::v_uint16x8 b0, b1, g0, g1, r0, r1;
    cv::v_expand(b, b0, b1);
    cv::v_expand(g, g0, g1);
    cv::v_expand(r, r0, r1);
    cv::v_store(out + x, b0 + g0 + r0);
    cv::v_store(out + x + kRun / 2, b1 + g1 + r1);
  }
#endif
  for (; x < width; ++x)
    out[x] = static_cast<std::uint16_t>(in[3 * x] + in[3 * x + 1] + in[3 * x + 2]);
}

// The samples of one search, with their offsets as positions in the frame's
// row-major pixel array.
struct SearchSamples {
  const SampleGrid& grid;
  std::vector<int> linear;
  SearchSamples(const SampleGrid& g, int stride) : grid(g) {
    linear.reserve(g.offsets.size());
    for (const cv::Point& o : g.offsets) linear.push_back(o.y * stride + o.x);
  }
};

float scaledScore(int n, float sum, int outside) {
  return static_cast<float>(n) * sum / static_cast<float>(n - outside);
}

bool allSamplesInside(const GreyFrame& frame, const SampleGrid& samples, cv::Point at) {
  return at.x >= 0 && at.y >= 0 && at.x + samples.extent.x < frame.width() &&
         at.y + samples.extent.y < frame.height();
}

// A candidate of the coarse search is dropped as soon as its running score
// reaches the best score of the positions scanned before it, or exceeds the
// score of a grid position known beforehand: the sum only grows, so its final
// score could not become the best. This spares most of the samples of the
// positions far from the match and changes no choice.
struct Bound {
  float best;   // best score of the positions before
  float known;  // score of a grid position scored beforehand
  bool drops(float score) const { return score >= best || score > known; }
};

// L candidates whose samples all lie inside the frame, scored side by side:
// each keeps its own float sum, so every sum is the one the single candidate
// would give, while the lanes hide each other's latency. False when the bound
// dropped all of them.
template <int L>
bool scoreInsideLanes(const GreyFrame& frame, const SearchSamples& s, const cv::Point* at,
                      float* out, const Bound* bound = nullptr) {
  const double* grey = greyOfSum();
  const std::uint16_t* starts[L];
  for (int j = 0; j < L; ++j) starts[j] = frame.sums.ptr<std::uint16_t>(at[j].y) + at[j].x;
  float sum[L] = {};
  const int n = s.grid.count();
  const int* linear = s.linear.data();
  const float* sampleGrey = s.grid.grey.data();
  for (int k = 0; k < n; ++k) {
    const int o = linear[k];
    const double g = sampleGrey[k];
    for (int j = 0; j < L; ++j)
      sum[j] = static_cast<float>(sum[j] + std::fabs(grey[starts[j][o]] - g));
    if (bound && (k & 7) == 7) {
      bool all = true;
      for (int j = 0; j < L && all; ++j) all = bound->drops(scaledScore(n, sum[j], 0));
      if (all) return false;
    }
  }
  for (int j = 0; j < L; ++j) out[j] = scaledScore(n, sum[j], 0);
  return true;
}

bool scoreWithBounds(const GreyFrame& frame, const SampleGrid& samples, cv::Point at,
                     float* score) {
  const double* grey = greyOfSum();
  const int n = samples.count();
  float sum = 0.0f;
  int outside = 0;
  for (int k = 0; k < n; ++k) {
    const int x = at.x + samples.offsets[k].x;
    const int y = at.y + samples.offsets[k].y;
    if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) {
      ++outside;
      continue;
    }
    const double g = samples.grey[k];
    sum = static_cast<float>(sum + std::fabs(grey[frame.sums.at<std::uint16_t>(y, x)] - g));
  }
  if (outside == n) return false;
  *score = scaledScore(n, sum, outside);
  return true;
}

// One row of coarse candidates; `has` marks the positions that were scored
// and not dropped.
void scoreRow(const GreyFrame& frame, const SearchSamples& s, const std::vector<cv::Point>& at,
              const Bound& bound, std::vector<float>& scores, std::vector<char>& has) {
  constexpr int kLanes = 8;
  const size_t count = at.size();
  size_t i = 0;
  while (i < count) {
    size_t run = 0;
    while (i + run < count && run < kLanes && allSamplesInside(frame, s.grid, at[i + run])) ++run;
    if (run == kLanes) {
      const bool kept = scoreInsideLanes<kLanes>(frame, s, &at[i], &scores[i], &bound);
      for (size_t j = 0; j < run; ++j) has[i + j] = kept;
      i += run;
      continue;
    }
    has[i] = run > 0 ? scoreInsideLanes<1>(frame, s, &at[i], &scores[i], &bound)
                     : scoreWithBounds(frame, s.grid, at[i], &scores[i]);
    ++i;
  }
}

float noScoreYet(int n) {
  return static_cast<float>(static_cast<long long>(n) * 256 + 1);
}

bool scoreOne(const GreyFrame& frame, const SearchSamples& s, cv::Point at, float* score) {
  if (s.grid.count() == 0) return false;
  if (!allSamplesInside(frame, s.grid, at)) return scoreWithBounds(frame, s.grid, at, score);
  scoreInsideLanes<1>(frame, s, &at, score);
  return true;
}

// The grid position nearest to the last match, where the patch most likely
// is again; false when the grid is empty.
bool nearestGridPosition(const std::vector<cv::Point>& row, int firstY, int rows, int step,
                         cv::Point match, cv::Point* at) {
  if (row.empty() || rows == 0) return false;
  const int column =
      std::clamp((match.x - row.front().x + step / 2) / step, 0, static_cast<int>(row.size()) - 1);
  const int line = std::clamp((match.y - firstY + step / 2) / step, 0, rows - 1);
  *at = {row.front().x + column * step, firstY + line * step};
  return true;
}

void coarseSearch(const GreyFrame& frame, const SearchSamples& s, const ReferenceSearchOptions& o,
                  cv::Point& match, ReferenceSearchResult& result) {
  const int step = std::max(1, o.searchStep);
  const float xLimit = o.frameWidth - o.reference.width - o.marginX;
  const float yLimit = o.frameHeight - o.reference.height - o.marginY;
  std::vector<cv::Point> row;
  for (int x = o.marginX; static_cast<float>(x) < xLimit; x += step) row.emplace_back(x, 0);
  int rows = 0;
  for (int y = o.marginY; static_cast<float>(y) < yLimit; y += step) ++rows;
  Bound bound{noScoreYet(s.grid.count()), std::numeric_limits<float>::infinity()};
  cv::Point known;
  if (nearestGridPosition(row, o.marginY, rows, step, match, &known))
    scoreOne(frame, s, known, &bound.known);
  std::vector<float> scores(row.size());
  std::vector<char> has(row.size());
  for (int line = 0; line < rows; ++line) {
    for (cv::Point& p : row) p.y = o.marginY + line * step;
    scoreRow(frame, s, row, bound, scores, has);
    result.coarseCandidates += static_cast<int>(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
      if (!has[i] || !(scores[i] < bound.best)) continue;
      bound.best = scores[i];
      match = row[i];
    }
  }
}

void fineSearch(const GreyFrame& frame, const SearchSamples& s, int searchStep, cv::Point& match,
                ReferenceSearchResult& result) {
  const int step = std::max(1, searchStep);
  const cv::Point centre = match;
  float best = noScoreYet(s.grid.count());
  for (int y = centre.y - step; y <= centre.y + step; ++y) {
    for (int x = centre.x - step; x <= centre.x + step; ++x) {
      float score = 0.0f;
      if (!scoreOne(frame, s, {x, y}, &score) || !(score < best)) continue;
      best = score;
      match = {x, y};
    }
  }
  result.best = best;
  result.scored = best < static_cast<float>(static_cast<long long>(s.grid.count()) * 256);
}

}  // namespace

long long sampleCount(cv::Size templ, int step) {
  if (templ.width <= 0 || templ.height <= 0 || step < 1) return 0;
  return static_cast<long long>((templ.height - 1) / step + 1) * ((templ.width - 1) / step + 1);
}

int sampleStepWithinCapacity(cv::Size templ, int step) {
  step = std::max(1, step);
  while (sampleCount(templ, step) > kSampleCapacity) ++step;
  return step;
}

SampleGrid sampleTemplate(const cv::Mat& templ, int step) {
  SampleGrid grid;
  if (templ.empty() || step < 1) return grid;
  const int rows = (templ.rows - 1) / step + 1;
  const int columns = (templ.cols - 1) / step + 1;
  grid.offsets.reserve(static_cast<size_t>(rows) * columns);
  grid.grey.reserve(static_cast<size_t>(rows) * columns);
  for (int r = 0; r < rows * step; r += step) {
    const cv::Vec3b* line = templ.ptr<cv::Vec3b>(r);
    for (int c = 0; c < columns * step; c += step) {
      const cv::Vec3b& p = line[c];
      grid.offsets.emplace_back(c, r);
      grid.grey.push_back(static_cast<float>((p[0] + p[1] + p[2]) * 0.3333333333333333));
    }
  }
  grid.extent = {(columns - 1) * step, (rows - 1) * step};
  return grid;
}

GreyFrame greyFrame(const cv::Mat& frame) {
  GreyFrame g;
  g.sums.create(frame.size(), CV_16UC1);
  for (int y = 0; y < frame.rows; ++y)
    channelSumRow(frame.ptr<uchar>(y), g.sums.ptr<std::uint16_t>(y), frame.cols);
  return g;
}

bool candidateScore(const GreyFrame& frame, const SampleGrid& samples, cv::Point at, float* score) {
  return scoreOne(frame, SearchSamples(samples, static_cast<int>(frame.sums.step1())), at, score);
}

ReferenceSearchResult searchReference(const GreyFrame& frame, const SampleGrid& samples,
                                      const ReferenceSearchOptions& options, cv::Point& match) {
  ReferenceSearchResult result;
  if (samples.count() == 0) return result;
  const SearchSamples s(samples, static_cast<int>(frame.sums.step1()));
  coarseSearch(frame, s, options, match, result);
  fineSearch(frame, s, options.searchStep, match, result);
  return result;
}

}  // namespace zv
