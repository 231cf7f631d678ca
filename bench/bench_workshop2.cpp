// The cost of the workshop's second-page stages on a 640 x 512 picture,
// against a plain copy of that picture measured in the same program run:
//   Copy        cv::Mat::copyTo of the picture (the reference);
//   Relief/m    the relief view in mode m (angle 10, tilt 60, height 200);
//   Crypt/m     the cryptography in mode m (modes 3 and 4 with key image and
//               snake re-layout).
// After the table: each one's time in milliseconds, its ratio to the copy,
// and for the relief view its passes per second (goal at least 30 each).
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "workshop/cryptography.h"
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

BENCHMARK(Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(Relief)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(Crypt)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.iterations > 0) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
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
  std::cout << "name, ms, ratio to copy, passes per second\n";
  for (const auto& [name, t] : ms)
    std::cout << name << ", " << t << ", " << t / copy << ", " << 1000.0 / t << "\n";
  return 0;
}
