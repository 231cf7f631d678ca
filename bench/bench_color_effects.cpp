// Emphasize and colorize on a 640 x 480 frame of a real clip over its whole area, with a
// colour set of 256 values per channel, against the plain copy of the frame
// measured in the same run. The goal is at most 2 ms per frame each.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "effects/colorize.h"
#include "effects/emphasize.h"

namespace {

// A frame of vtest.avi brought to 640 x 480.
cv::Mat frame() {
  cv::VideoCapture capture(std::string(ZV_OPENCV_SAMPLES) + "/vtest.avi");
  cv::Mat f, out;
  capture.read(f);
  cv::resize(f, out, cv::Size(640, 480), 0, 0, cv::INTER_LINEAR);
  return out;
}

const cv::Rect kWhole(0, 0, 640, 480);

void Copy(benchmark::State& state) {
  const cv::Mat f = frame();
  for (auto _ : state) benchmark::DoNotOptimize(f.clone().data);
}

void Emphasize(benchmark::State& state) {
  const cv::Mat f = frame();
  zv::ColorSet set;
  for (int v = 0; v < 256; ++v) {
    set.blue.push_back(v);
    set.green.push_back(255 - v);
    if (v % 2 == 0) set.red.push_back(v);  // half the pixels match
  }
  for (int v = 1; v < 256; v += 2) set.red.push_back(v);
  set.red.resize(200);
  for (auto _ : state) {
    const zv::ColorLookup lookup = zv::colorLookup(set);  // once per frame, as in the run
    benchmark::DoNotOptimize(zv::emphasize(f, kWhole, lookup, 0).data);
  }
}

void Colorize(benchmark::State& state) {
  const cv::Mat f = frame();
  const std::vector<zv::ColorizeRule> rules = {
      {60, 120, 180, 100, 40, 120}, {200, 100, 50, 160, 30, 116}, {0, 0, 255, 60, 30, 85}};
  // Every pixel with channels within 40 of each other counts as colourless.
  for (auto _ : state) benchmark::DoNotOptimize(zv::colorize(f, kWhole, rules, 40).data);
}

BENCHMARK(Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(Emphasize)->Unit(benchmark::kMillisecond);
BENCHMARK(Colorize)->Unit(benchmark::kMillisecond);

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      ms[run.run_name.function_name] = run.GetAdjustedCPUTime();  // in the unit: ms
  }
  std::map<std::string, double> ms;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"Emphasize", "Colorize"})
    if (reporter.ms.count(name) && reporter.ms.count("Copy"))
      std::cout << name << ": " << reporter.ms[name] << " ms per frame (goal at most 2), "
                << reporter.ms[name] / reporter.ms["Copy"] << " x the copy of the frame\n";
  return 0;
}
