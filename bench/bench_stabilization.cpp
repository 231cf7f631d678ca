// The cost of the reference-area stabilization loop against the plain
// decoding of the same clip, measured in the same program run:
//   Decode         cv::VideoCapture reads every frame of the clip, nothing else;
//   Stabilization  our frame loop without windows over the same clip, with
//                  the start values of the settings and a 100 x 80 reference
//                  area in the middle, writing its position files.
// The clip: 300 frames of 640 x 480, a textured scene shaken by up to 3
// pixels over a slow pan, Motion-JPEG, written once before the runs. The
// ratio Stabilization/Decode is printed after the table (goal at most 1.5).
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "engine/position_files.h"
#include "engine/reference_stabilization.h"
#include "engine/run_track.h"
#include "null_windows.h"
#include "plan/run_plan.h"
#include "stages/window_observer.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"

namespace {

const cv::Size kSize(640, 480);
constexpr int kFrames = 300;

using zv::bench::NullWindows;

struct Clip {
  zv::test::TempDir dir;
  std::string path;
  Clip() {
    const std::vector<cv::Point> offsets = zv::test::shakeOverPan(kFrames, {-0.1, 0.15}, 3, 17);
    path = zv::test::writeShakeClip(dir.file("shake.avi"), offsets,
                                    zv::test::landscape(kSize + cv::Size(128, 128), 17), kSize)
               .path;
  }
};

const Clip& clip() {
  static const Clip c;
  return c;
}

void Decode(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    cv::VideoCapture capture(clip().path);
    cv::Mat frame;
    while (capture.read(frame)) ++frames;
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

// The plan the area selection and the settings stage leave for the loop, with
// its first template and fresh position files in the folder.
zv::RunPlan prepareRun(const zv::test::TempDir& dir) {
  cv::VideoCapture capture(clip().path);
  cv::Mat first;
  capture.read(first);
  zv::RunPlan plan;
  plan.mode = zv::kStabilizationReference;
  plan.input.videoPath = clip().path;
  plan.input.workDir = dir.path();
  plan.input.frameWidth = static_cast<float>(kSize.width);
  plan.input.frameHeight = static_cast<float>(kSize.height);
  plan.input.frameCount = kFrames;
  plan.input.lastFrameIndex = kFrames - 1;
  plan.object.targetPoint = {kSize.width / 2, kSize.height / 2};
  plan.object.clicked = {kSize.width / 2 - 50, kSize.height / 2 - 40, kSize.width / 2 + 50,
                         kSize.height / 2 + 40};
  plan.object.clickedComplete = true;
  plan.reference.horizontalMargin = plan.reference.verticalMargin = 20;
  plan.reference.sampleSpacing = 10;
  plan.reference.searchSpacing = 4;
  plan.reference.driftLimit = 100;
  cv::imwrite(dir.file("image1.bmp"),
              first(cv::Rect(plan.object.clicked.left, plan.object.clicked.top, 100, 80)));
  zv::createPositionFiles(dir.path());
  return plan;
}

void Stabilization(benchmark::State& state) {
  zv::test::TempDir dir;
  NullWindows windows;
  zv::WindowObserver watching(windows);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const zv::RunPlan plan = prepareRun(dir);
    zv::RunTrack track;
    zv::startTrack(plan, track);
    state.ResumeTiming();
    zv::stabilizeByReferenceArea(plan, track, watching);
    frames = track.frameIndex;
  }
  state.counters["frames"] = benchmark::Counter(frames);
}

BENCHMARK(Decode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Stabilization)->Unit(benchmark::kMillisecond)->Iterations(3);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  cv::setNumThreads(1);
  clip();  // written before any timing
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.seconds;
  const std::string decode = "Decode/iterations:3", run = "Stabilization/iterations:3";
  if (t.count(decode) && t.count(run))
    std::cout << "stabilization / decode = " << t[run] / t[decode] << " (goal at most 1.5)\n";
  return 0;
}
