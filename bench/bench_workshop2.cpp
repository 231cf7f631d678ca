// The cost of the workshop's second-page stages on a 640 x 512 picture,
// against a plain copy of that picture measured in the same program run:
//   Copy        cv::Mat::copyTo of the picture (the reference);
//   Relief/m    the relief view in mode m (angle 10, tilt 60, height 200);
//   ReliefWide/m  the same with the statistics side panel's width, angle 45
//               and height 510: the largest canvas;
//   Crypt/m     the cryptography in mode m (modes 3 and 4 with key image and
//               snake re-layout);
//   Slot/n      second-page slot n alone on the whole picture, with a typical
//               level (the copy of the picture it works on included);
//   SidePanel   the statistics side panel with every bar on.
// After the table: each one's CPU time in milliseconds (the machine is shared;
// CPU time is disturbed less than the wall clock), its ratio to the copy, and
// the passes per second (goals: every slot below 2 ms, the relief view at
// least 30 passes per second in each mode).
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "workshop/cryptography.h"
#include "workshop/filter_slots_page_two.h"
#include "workshop/relief_view.h"

namespace {

cv::Mat picture() {
  cv::Mat p(512, 640, CV_8UC3);
  cv::RNG rng(1);
  rng.fill(p, cv::RNG::UNIFORM, 0, 256);
  cv::GaussianBlur(p, p, {9, 9}, 3);  // smooth heights, as a photograph has
  return p;
}

void Copy(benchmark::State& state) {
  const cv::Mat src = picture();
  cv::Mat dst;
  for (auto _ : state) {
    src.copyTo(dst);
    benchmark::DoNotOptimize(dst.data);
  }
}

void Relief(benchmark::State& state) {
  const cv::Mat src = picture();
  zv::ReliefSettings s;
  s.mode = static_cast<int>(state.range(0));
  s.angle = 10;
  s.tilt = 60;
  s.height = 200;
  for (auto _ : state) benchmark::DoNotOptimize(zv::renderRelief(src, s).data);
}

// The largest canvas the workshop draws: the picture with the statistics side
// panel (920 x 512), turned by 45 degrees, tilted to 60 and lifted by 510.
void ReliefWide(benchmark::State& state) {
  cv::Mat src;
  cv::hconcat(picture(), picture().colRange(0, 280), src);
  zv::ReliefSettings s;
  s.mode = static_cast<int>(state.range(0));
  s.angle = 45;
  s.tilt = 60;
  s.height = 510;
  for (auto _ : state) benchmark::DoNotOptimize(zv::renderRelief(src, s).data);
}

void Crypt(benchmark::State& state) {
  const cv::Mat src = picture();
  std::vector<int> key(640 * 512);
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<int>((i * 7) % 256);
  zv::CryptSettings s;
  s.shift = {13, 200, 639, 1, 77, 5, 511, 300, 2, 99};
  s.keyImageOn = true;
  s.snakeOn = true;
  s.key = key.data();
  cv::Mat p;
  for (auto _ : state) {
    src.copyTo(p);
    zv::applyCryptography(p, static_cast<int>(state.range(0)), s);
    benchmark::DoNotOptimize(p.data);
  }
}

void Slot(benchmark::State& state) {
  const int slot = static_cast<int>(state.range(0));
  const cv::Mat src = picture();
  const cv::Rect all(0, 0, src.cols, src.rows);
  // The trail's earlier frames: the picture panning right by 3 pixels a frame.
  std::vector<cv::Mat> frames;
  frames.push_back(src);
  for (int k = 1; k < 10; ++k) {
    cv::Mat f;
    cv::hconcat(src.colRange(src.cols - 3 * k, src.cols), src.colRange(0, src.cols - 3 * k), f);
    frames.push_back(f);
  }
  zv::MemoryState memory;
  zv::CollectState collect;
  zv::MemoryRuleSettings rule;
  zv::GraphSwitches curves{};
  curves.fill(true);
  zv::LensSettings lens;
  lens.radius = 256;
  int frame = 0;
  cv::Mat p;
  for (auto _ : state) {
    src.copyTo(p);
    switch (slot) {
      case 21:
        zv::brightnessInvert(p, all, 1);
        break;
      case 22:
        zv::memoryImage(p, all, rule, frame++, memory);
        break;
      case 23:
        zv::frameTrail(p, all, 10, rule, true, frames);
        break;
      case 25:
        zv::paletteReduce(p, 2);
        break;
      case 26:
        zv::cellArt(p, all, 4);
        break;
      case 27:
        zv::gain(p, all, 150, true);
        break;
      case 28:
        zv::channelGain(p, all, 150, 2);
        break;
      case 31:
        zv::flatEdgeMap(p, all, 20, 0);
        break;
      case 34:
        zv::discWarp(p, all, 1);
        break;
      case 35:
        zv::thresholdCollect(p, all, 128, 0, collect);
        break;
      case 36:
        zv::profileGraph(p, all, 1, curves);
        break;
      case 37:
        zv::rowChart(p, all, curves);
        break;
      case 38:
        zv::dominantChannel(p, all, 5);
        break;
      case 39:
        zv::lensWarp(p, all, lens);
        break;
      default:
        break;
    }
    benchmark::DoNotOptimize(p.data);
  }
}

void SidePanel(benchmark::State& state) {
  const cv::Mat src = picture();
  const cv::Mat panel(498, 280, CV_8UC3, cv::Scalar::all(200));
  zv::GraphSwitches on{};
  on.fill(true);
  for (auto _ : state) benchmark::DoNotOptimize(zv::statisticsSidePanel(src, panel, on).data);
}

BENCHMARK(Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(Relief)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(ReliefWide)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(Crypt)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(Slot)
    ->Arg(21)
    ->Arg(22)
    ->Arg(23)
    ->Arg(25)
    ->Arg(26)
    ->Arg(27)
    ->Arg(28)
    ->Arg(31)
    ->Arg(34)
    ->Arg(35)
    ->Arg(36)
    ->Arg(37)
    ->Arg(38)
    ->Arg(39)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SidePanel)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions the median stands for the benchmark.
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        seconds[run.run_name.str()] = run.GetAdjustedCPUTime();
  }
  std::map<std::string, double> seconds;  // milliseconds per iteration, by name
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  cv::setNumThreads(1);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& ms = reporter.seconds;
  if (!ms.count("Copy")) return 0;
  const double copy = ms.at("Copy");
  std::cout << "name, CPU ms, ratio to copy, passes per second\n";
  for (const auto& [name, t] : ms)
    std::cout << name << ", " << t << ", " << t / copy << ", " << 1000.0 / t << "\n";
  return 0;
}
