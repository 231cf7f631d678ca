// The cost of one pass of the workshop's filter pipeline on a 640 x 512
// frame, against a plain copy of the same frame measured in the same run:
//   Copy        cv::Mat::copyTo of the frame, nothing else;
//   AllOn       a pass with the twenty slots of the first page on at mid
//               levels over the whole frame, including the resize to the
//               output size;
//   Slot/n      a pass with slot n alone at its mid level;
//   NoSlot      a pass with every slot off: the fixed cost of a pass, which
//               every slot pays (goal below 1 ms).
// The ratios to Copy and the passes per second (by CPU time, which a shared
// machine disturbs less than the wall clock) are printed after the table.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "workshop/filter_pipeline.h"

namespace {

const std::string kPicture = std::string(ZV_OPENCV_SAMPLES) + "/baboon.jpg";
const cv::Size kFrame(640, 512);

// Mid levels of the first page's rows (maximum / 2, at least 1; 256 is the
// neutral level of the shifts, so they get 300).
const int kMidLevel[21] = {0, 128, 4,   300, 500, 1000, 2,    300,  300, 300, 1,
                           1, 128, 128, 1,   1,   128,  1500, 1500, 256, 1000};

cv::Mat frame() {
  cv::Mat picture = cv::imread(kPicture, cv::IMREAD_COLOR);
  if (picture.empty()) {
    picture = cv::Mat(kFrame, CV_8UC3);
    cv::randu(picture, 0, 256);
  }
  cv::Mat sized;
  cv::resize(picture, sized, kFrame, 0, 0, cv::INTER_LINEAR);
  return sized;
}

zv::PipelineSettings settingsWith(int firstSlot, int lastSlot, const cv::Mat& second) {
  zv::PipelineSettings s;
  for (zv::FilterSlot& slot : s.slotTable) {
    slot.regionRight = kFrame.width;
    slot.regionBottom = kFrame.height;
  }
  for (int n = firstSlot; n <= lastSlot; ++n) s.slotTable[n - 1].level = kMidLevel[n];
  s.secondPicture = second;
  s.secondVideoFrame = second;
  return s;
}

void countPasses(benchmark::State& state) {
  state.counters["passes_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Copy(benchmark::State& state) {
  const cv::Mat f = frame();
  cv::Mat out;
  for (auto _ : state) {
    f.copyTo(out);
    benchmark::DoNotOptimize(out.data);
  }
  countPasses(state);
}
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);

void runPasses(benchmark::State& state, const zv::PipelineSettings& s) {
  const cv::Mat f = frame();
  cv::Mat image;
  for (auto _ : state) {
    f.copyTo(image);
    zv::PipelineResult r = zv::applyFilterPipeline(image, s);
    benchmark::DoNotOptimize(r.picture.data);
  }
  countPasses(state);
}

void BM_AllOn(benchmark::State& state) {
  const cv::Mat f = frame();
  cv::Mat second;
  cv::flip(f, second, 1);
  runPasses(state, settingsWith(1, 20, second));
}
BENCHMARK(BM_AllOn)->Unit(benchmark::kMillisecond);

void BM_NoSlot(benchmark::State& state) {
  runPasses(state, settingsWith(1, 0, cv::Mat()));
}
BENCHMARK(BM_NoSlot)->Unit(benchmark::kMillisecond);

void BM_Slot(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const cv::Mat f = frame();
  cv::Mat second;
  cv::flip(f, second, 1);
  runPasses(state, settingsWith(n, n, second));
}
BENCHMARK(BM_Slot)->DenseRange(1, 20)->Unit(benchmark::kMillisecond);

// Keeps the real times per benchmark, so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median stands for the benchmark.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        times_[r.run_name.str()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double copy = times_["BM_Copy"];
    if (copy <= 0) return;
    std::cout << "\nratio to a plain copy of the frame (same run):\n";
    for (const auto& [name, ms] : times_)
      std::cout << "  " << name << ": " << ms / copy << " x copy, " << ms << " ms, " << 1000.0 / ms
                << " passes/s\n";
    if (times_.count("BM_NoSlot"))
      std::cout << "fixed cost of a workshop pass (no slot on): " << times_["BM_NoSlot"]
                << " ms CPU, " << times_["BM_NoSlot"] / copy << " x copy (goal below 1 ms)\n";
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
