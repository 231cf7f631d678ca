// The cost of making and dropping the run record, against a plain reference
// measured in the same program run:
//   Reference  a zeroed 640 x 480 colour frame (cv::Mat::zeros) made and dropped;
//   AppState   one AppState made and dropped, as main and every test do.
// The goal is an AppState of at most 30 ms; the ratio AppState/Reference is
// printed after the table.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <memory>

#include "state/app_state.h"

namespace {

std::map<std::string, double> g_seconds;

void Reference(benchmark::State& state) {
  for (auto _ : state) {
    cv::Mat frame = cv::Mat::zeros(480, 640, CV_8UC3);
    benchmark::DoNotOptimize(frame.data);
  }
}

void AppStateMadeAndDropped(benchmark::State& state) {
  for (auto _ : state) {
    auto app = std::make_unique<zv::AppState>();
    benchmark::DoNotOptimize(app.get());
  }
}

BENCHMARK(Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(AppStateMadeAndDropped)->Unit(benchmark::kMicrosecond);

// Keeps the real time per iteration of every benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      g_seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1e6;  // from microseconds
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double reference = g_seconds["Reference"];
  const double app = g_seconds["AppStateMadeAndDropped"];
  if (reference > 0 && app > 0)
    std::cout << "AppState made and dropped: " << app * 1000.0 << " ms (goal <= 30 ms), "
              << app / reference << " x the reference frame\n";
  return 0;
}
