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
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "null_windows.h"
#include "platform/scripted_platform.h"
#include "stages/reference_stabilization_stage.h"
#include "stages/run_records.h"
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

// The state the area selection and the settings stage leave for the loop.
void prepareRun(zv::AppState& app, const zv::test::TempDir& dir) {
  cv::VideoCapture capture(clip().path);
  cv::Mat first;
  capture.read(first);
  app.RunMode = zv::kStabilizationReference;
  app.VideoPath = clip().path;
  app.WorkDir = dir.path();
  app.FrameWidth = static_cast<float>(kSize.width);
  app.FrameHeight = static_cast<float>(kSize.height);
  app.FrameCount = kFrames;
  app.LastFrameIndex = kFrames - 1;
  app.TargetPoint = {kSize.width / 2, kSize.height / 2};
  app.ClickRect = {kSize.width / 2 - 50, kSize.height / 2 - 40, kSize.width / 2 + 50,
                   kSize.height / 2 + 40};
  app.ClickRectState = 2;
  app.StabParam1 = app.StabParam2 = 20;
  app.SampleStep = 10;
  app.SearchStep = 4;
  app.StabParam8 = 100;
  app.FrameIndex = 0;
  app.TrackedPoint = {0, 0};
  app.OffsetListX.clear();
  app.OffsetListY.clear();
  cv::imwrite(dir.file("image1.bmp"),
              first(cv::Rect(app.ClickRect.left, app.ClickRect.top, 100, 80)));
  zv::createPositionFiles(app);
}

void Stabilization(benchmark::State& state) {
  zv::test::TempDir dir;
  auto app = std::make_unique<zv::AppState>();
  NullWindows windows;
  zv::ScriptedPlatform platform;
  for (auto _ : state) {
    state.PauseTiming();
    prepareRun(*app, dir);
    state.ResumeTiming();
    zv::runReferenceStabilization(*app, windows, platform);
  }
  state.counters["frames"] = benchmark::Counter(app->FrameIndex);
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
