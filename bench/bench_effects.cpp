// The cost of the mosaic and the magnifier on one 640 x 480 frame, against a
// plain copy of the frame measured in the same run (every effect starts from
// such a copy or paints into the frame):
//   Copy            frame.clone()
//   Mosaic*         a pixelated copy: an object window of 120 x 160 with grain
//                   5, the same with grain 2 (the most cells), and the point
//                   box of 120 x 160 around the frame's centre
//   Magnify*        a 80 x 60 window magnified 2.5 times into a copy of the
//                   frame: rectangle, and the binocular shape (80 x 40 window)
//                   in its three looks
// The time per frame and its ratio to the copy are printed after the table;
// the goal is at most 1 ms per frame for each effect.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <opencv2/core.hpp>

#include "effects/magnify.h"
#include "effects/mosaic.h"

namespace {

using namespace zv;

cv::Mat testFrame() {
  cv::Mat frame(480, 640, CV_8UC3);
  cv::RNG(4).fill(frame, cv::RNG::UNIFORM, 0, 256);
  return frame;
}

const cv::Mat kFrame = testFrame();

void Copy(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kFrame.clone().data);
}

void MosaicGrain5(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mosaicRect(kFrame, {260, 160, 120, 160}, 5).data);
}

void MosaicGrain2(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mosaicRect(kFrame, {260, 160, 120, 160}, 2).data);
}

void MosaicPointBox(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(mosaicPointBox(kFrame, {320, 240}, {120, 160}, 5).data);
}

void magnifyCopy(benchmark::State& state, MagnifyShape mode, int variant, cv::Size window) {
  const MagnifyOptions options{mode, variant, 2.5f};
  for (auto _ : state) {
    cv::Mat frame = kFrame.clone();
    magnify(frame, cv::Rect(cv::Point(290, 220), window), {320, 240}, options);
    benchmark::DoNotOptimize(frame.data);
  }
}

void MagnifyRect(benchmark::State& s) {
  magnifyCopy(s, kMagnifyRect, kLookBlackOutside, {80, 60});
}
void MagnifyBinocularRim(benchmark::State& s) {
  magnifyCopy(s, kMagnifyBinocular, kLookBlackRim, {80, 40});
}
void MagnifyBinocularBlack(benchmark::State& s) {
  magnifyCopy(s, kMagnifyBinocular, kLookBlackOutside, {80, 40});
}
void MagnifyBinocularSoft(benchmark::State& s) {
  magnifyCopy(s, kMagnifyBinocular, kLookSoftEdge, {80, 40});
}

BENCHMARK(Copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(MosaicGrain5)->Unit(benchmark::kMicrosecond);
BENCHMARK(MosaicGrain2)->Unit(benchmark::kMicrosecond);
BENCHMARK(MosaicPointBox)->Unit(benchmark::kMicrosecond);
BENCHMARK(MagnifyRect)->Unit(benchmark::kMicrosecond);
BENCHMARK(MagnifyBinocularRim)->Unit(benchmark::kMicrosecond);
BENCHMARK(MagnifyBinocularBlack)->Unit(benchmark::kMicrosecond);
BENCHMARK(MagnifyBinocularSoft)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      real[run.benchmark_name()] = run.GetAdjustedRealTime();
      cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
  }
  // Per iteration, in the unit of the benchmarks (microseconds).
  std::map<std::string, double> real;
  std::map<std::string, double> cpu;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  cv::setNumThreads(1);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Processor time is given beside the real time: on a machine shared with
  // other work the real time also counts the waits for a core.
  auto& real = reporter.real;
  auto& cpu = reporter.cpu;
  if (!real.count("Copy")) return 0;
  for (const auto& [name, us] : real) {
    if (name == "Copy") continue;
    std::cout << name << ": " << us / 1000.0 << " ms per frame (" << us / real["Copy"]
              << " x the copy), processor " << cpu[name] / 1000.0 << " ms ("
              << cpu[name] / cpu["Copy"] << " x the copy); goal at most 1 ms\n";
  }
  return 0;
}
