// The cost of the sub-sampled matcher on vtest.avi against the template
// tracker, measured in the same program run, with the template and window of
// bench_tracking (64 x 64 from the centre of the first frame, a search limit
// of twice its size):
//   Decode           the plain decoding of the clip;
//   TemplateTracker  decoding and the template tracker's step per frame;
//   Matcher          decoding and the matcher's step at its start values;
//   MatcherZoom      the same with the scale search;
//   MatcherRotation  the same with the scale and rotation search.
// Each iteration processes the whole clip. The ratios are printed after the
// table, as they are and without the decoding that all of them share, in
// processor time, which other work on a shared machine disturbs less than
// the wall clock.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <opencv2/videoio.hpp>

#include "tracking/subsampled_matcher.h"
#include "tracking/template_tracker.h"

namespace {

const std::string kClip = std::string(ZV_OPENCV_SAMPLES) + "/vtest.avi";
constexpr int kSide = 64;

cv::Mat firstFrame() {
  cv::VideoCapture capture(kClip);
  cv::Mat frame;
  capture.read(frame);
  return frame;
}

cv::Rect templateRect(const cv::Mat& frame) {
  return {frame.cols / 2 - kSide / 2, frame.rows / 2 - kSide / 2, kSide, kSide};
}

void Decode(benchmark::State& state) {
  for (auto _ : state) {
    cv::VideoCapture capture(kClip);
    cv::Mat frame;
    while (capture.read(frame)) benchmark::DoNotOptimize(frame.data);
  }
}

void TemplateTracker(benchmark::State& state) {
  const cv::Mat first = firstFrame();
  const cv::Rect t = templateRect(first);
  zv::TemplateTrackOptions o;
  o.searchLimitOn = 1;
  o.frameWidth = static_cast<float>(first.cols);
  o.frameHeight = static_cast<float>(first.rows);
  o.searchAreaLeft = t.x - kSide / 2;
  o.searchAreaTop = t.y - kSide / 2;
  o.templateMaxWidth = first.cols;
  o.templateMinWidth = 21;
  o.templateRefreshFrames = 5;
  for (auto _ : state) {
    zv::TemplateTrackState s;
    s.searchAreaWidth = s.searchAreaHeight = 2 * kSide;
    zv::TemplateSet templates;
    templates.current = first(t).clone();
    cv::VideoCapture capture(kClip);
    cv::Mat frame;
    for (int k = 0; capture.read(frame); ++k) {
      o.frameIndex = k;
      zv::trackTemplateStep(frame, o, s, templates);
    }
    benchmark::DoNotOptimize(s.trackedPoint);
  }
}

void runMatcher(benchmark::State& state, int zoomMode) {
  const cv::Mat first = firstFrame();
  const cv::Rect t = templateRect(first);
  zv::MatcherOptions o;
  o.searchLimitOn = 1;
  o.zoomMode = zoomMode;
  o.frameWidth = static_cast<float>(first.cols);
  o.frameHeight = static_cast<float>(first.rows);
  o.searchAreaLeft = t.x - kSide / 2;
  o.searchAreaTop = t.y - kSide / 2;
  o.searchAreaWidth = o.searchAreaHeight = 2 * kSide;
  o.templateMaxWidth = first.cols;
  zv::MatcherState s;
  for (auto _ : state) {
    s = zv::MatcherState();
    zv::MatcherTemplates templates;
    templates.current = first(t).clone();
    cv::VideoCapture capture(kClip);
    cv::Mat frame;
    while (capture.read(frame)) zv::matchFrame(frame, o, s, templates);
    benchmark::DoNotOptimize(s.trackedPoint);
  }
}

void Matcher(benchmark::State& state) {
  runMatcher(state, 0);
}
void MatcherZoom(benchmark::State& state) {
  runMatcher(state, 1);
}
void MatcherRotation(benchmark::State& state) {
  runMatcher(state, 2);
}

BENCHMARK(Decode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TemplateTracker)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Matcher)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MatcherZoom)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MatcherRotation)->Unit(benchmark::kMillisecond)->Iterations(3);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) seconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  cv::setNumThreads(1);  // the reference and the matcher on one core alike
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.seconds;
  if (!t.count("Decode") || !t.count("TemplateTracker") || !t.count("Matcher")) return 0;
  const double decode = t["Decode"], tracker = t["TemplateTracker"];
  for (const char* name : {"Matcher", "MatcherZoom", "MatcherRotation"}) {
    if (!t.count(name)) continue;
    std::cout << "template tracker / " << name << " = " << tracker / t[name]
              << ", without decoding = " << (tracker - decode) / (t[name] - decode) << "\n";
  }
  std::cout << "goal: template tracker / Matcher at least 2\n";
  return 0;
}
