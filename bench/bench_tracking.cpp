// The cost of a template tracking run on vtest.avi against two references
// measured in the same program run:
//   Decode     the plain decoding of the clip with cv::VideoCapture;
//   Reference  decoding and cv::matchTemplate (normalized squared differences)
//              of a 64 x 64 template in a window of twice its size around the
//              last position, nothing else;
//   TrackingRun our tracking run with the search limit of twice the template,
//              watched as the interactive face watches it, by windows that
//              show nothing, writing its template and position files;
//   EngineRun  the same run from its plan by the engine, watched by nobody.
// Each iteration processes the whole clip. The ratios Run/Decode and
// Run/Reference are printed after the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "engine/position_files.h"
#include "engine/run_observer.h"
#include "engine/run_track.h"
#include "engine/tracking_run.h"
#include "null_windows.h"
#include "plan/run_plan.h"
#include "stages/window_observer.h"
#include "support/temp_dir.h"
#include "tracking/selection_rules.h"
#include "tracking/template_tracker.h"

namespace {

const std::string kClip = std::string(ZV_OPENCV_SAMPLES) + "/vtest.avi";
constexpr int kSide = 64;

using zv::bench::NullWindows;

cv::Mat firstFrame() {
  cv::VideoCapture capture(kClip);
  cv::Mat frame;
  capture.read(frame);
  return frame;
}

// The template: kSide x kSide from the centre of the first frame.
cv::Rect templateRect(const cv::Mat& frame) {
  return {frame.cols / 2 - kSide / 2, frame.rows / 2 - kSide / 2, kSide, kSide};
}

cv::Rect windowAround(cv::Point centre, cv::Size frame) {
  cv::Rect w(centre.x - kSide, centre.y - kSide, 2 * kSide, 2 * kSide);
  w.x = std::clamp(w.x, 0, frame.width - w.width);
  w.y = std::clamp(w.y, 0, frame.height - w.height);
  return w;
}

void Decode(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    cv::VideoCapture capture(kClip);
    cv::Mat frame;
    while (capture.read(frame)) ++frames;
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

void Reference(benchmark::State& state) {
  const cv::Mat first = firstFrame();
  const cv::Mat tmpl = first(templateRect(first)).clone();
  for (auto _ : state) {
    cv::VideoCapture capture(kClip);
    cv::Mat frame, scores;
    cv::Point last = (templateRect(first).tl() + templateRect(first).br()) / 2;
    while (capture.read(frame)) {
      const cv::Rect window = windowAround(last, frame.size());
      cv::matchTemplate(frame(window), tmpl, scores, cv::TM_SQDIFF_NORMED);
      cv::Point at;
      cv::minMaxLoc(scores, nullptr, nullptr, &at);
      last = window.tl() + at + cv::Point(kSide / 2, kSide / 2);
    }
    benchmark::DoNotOptimize(last);
  }
}

// The plan the template selection leaves for the run, with its template and
// fresh position files in the folder.
zv::RunPlan prepareRun(const zv::test::TempDir& dir, const cv::Mat& first) {
  const cv::Rect t = templateRect(first);
  cv::imwrite(dir.file("image1.bmp"), first(t));
  zv::RunPlan plan;
  plan.mode = zv::kTemplateTracking;
  plan.tracker.kind = zv::TrackerKind::kTemplate;
  plan.input.videoPath = kClip;
  plan.input.workDir = dir.path();
  plan.input.frameWidth = static_cast<float>(first.cols);
  plan.input.frameHeight = static_cast<float>(first.rows);
  plan.tracker.searchLimit = true;
  plan.tracker.searchArea = {t.x - kSide / 2, t.y - kSide / 2, 2 * kSide, 2 * kSide};
  plan.object.searchWindow = plan.tracker.searchArea.size();
  plan.tracker.templateMaxWidth = first.cols;
  plan.tracker.templateMinWidth = 21;
  plan.tracker.templateRefreshFrames = 5;
  plan.tracker.matchThreshold = zv::matchThresholdFromAccuracy(0);
  plan.object.targetPoint = {first.cols / 2, first.rows / 2};
  zv::createPositionFiles(dir.path());
  return plan;
}

// The run from its plan, watched by `observer`; returns the frames tracked.
int trackedFrames(benchmark::State& state, zv::RunObserver& observer) {
  const cv::Mat first = firstFrame();
  zv::test::TempDir dir;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const zv::RunPlan plan = prepareRun(dir, first);
    zv::RunTrack track;
    zv::startTrack(plan, track);
    state.ResumeTiming();
    zv::runTracking(plan, track, observer);
    frames = track.frameIndex;
  }
  return frames;
}

void TrackingRun(benchmark::State& state) {
  NullWindows windows;
  zv::WindowObserver watching(windows);
  state.counters["frames"] = benchmark::Counter(trackedFrames(state, watching));
}

void EngineRun(benchmark::State& state) {
  zv::NullObserver nobody;
  state.counters["frames"] = benchmark::Counter(trackedFrames(state, nobody));
}

BENCHMARK(Decode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Reference)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TrackingRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EngineRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps the time per iteration of every benchmark for the ratios.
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
  // One thread for the image library, so that the matching of the reference
  // and of the run is timed alike on a machine that other work shares.
  cv::setNumThreads(1);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.seconds;
  const std::string decode = "Decode/iterations:3", reference = "Reference/iterations:3",
                    run = "TrackingRun/iterations:3";
  if (t.count(decode) && t.count(reference) && t.count(run)) {
    std::cout << "run / decode    = " << t[run] / t[decode] << "\n";
    std::cout << "run / reference = " << t[run] / t[reference] << " (goal at most 1.15)\n";
  }
  const std::string engine = "EngineRun/iterations:3";
  if (t.count(run) && t.count(engine))
    std::cout << "engine, nobody watching / interactive face = " << t[engine] / t[run]
              << " (goal at most 1.05)\n";
  return 0;
}
