// The cost of rendering the finished video of a stabilization run on
// vtest.avi against a plain reference measured in the same program run:
//   DecodeEncode     decoding the clip with cv::VideoCapture and writing every
//                    frame with cv::VideoWriter, with the same Motion-JPEG
//                    encoder and quality as the finished video, nothing else;
//   RenderBlack      our stage: x.txt and y.txt read, every frame shifted by its
//                    record over the black background, written to
//                    result_zv.avi, the progress drawn on the frame (no windows);
//   RenderMirrored   the same over the mirrored tiles on the enlarged canvas.
// Each iteration processes the whole clip. The ratios, of real and of
// processor time, are printed after the table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <opencv2/videoio.hpp>

#include "engine/finished_video_output.h"
#include "media/finished_video.h"
#include "media/video_sink.h"
#include "null_windows.h"
#include "ratio_reporter.h"
#include "stages/window_observer.h"
#include "support/temp_dir.h"

namespace {

const std::string kClip = std::string(ZV_OPENCV_SAMPLES) + "/vtest.avi";

using zv::bench::NullWindows;

struct ClipFacts {
  int frames = 0;
  double fps = 0;
  cv::Size size;
};

ClipFacts clipFacts() {
  cv::VideoCapture capture(kClip);
  return {static_cast<int>(capture.get(cv::CAP_PROP_FRAME_COUNT)),
          capture.get(cv::CAP_PROP_FPS),
          {static_cast<int>(capture.get(cv::CAP_PROP_FRAME_WIDTH)),
           static_cast<int>(capture.get(cv::CAP_PROP_FRAME_HEIGHT))}};
}

void DecodeEncode(benchmark::State& state) {
  const ClipFacts facts = clipFacts();
  zv::test::TempDir dir;
  int frames = 0;
  for (auto _ : state) {
    cv::VideoCapture capture(kClip);
    cv::VideoWriter writer(dir.file("plain.avi"), cv::CAP_OPENCV_MJPEG,
                           cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), facts.fps, facts.size);
    writer.set(cv::VIDEOWRITER_PROP_QUALITY, zv::AviVideoSink::kQuality);
    cv::Mat frame;
    for (frames = 0; capture.read(frame); ++frames) writer.write(frame);
  }
  state.counters["frames"] = frames;
}

// Position files of a shaky track: shifts of up to 24 pixels each way.
void writeShakyRecords(const zv::test::TempDir& dir, int frames) {
  std::ofstream x(dir.file("x.txt")), y(dir.file("y.txt"));
  x << "type int\ndefault 0\n";
  y << "type int\ndefault 0\n";
  for (int k = 0; k <= frames; ++k) {
    x << k << " " << static_cast<int>(24 * std::sin(k * 0.21)) << "\n";
    y << k << " " << static_cast<int>(16 * std::cos(k * 0.13)) << "\n";
  }
}

void render(benchmark::State& state, zv::ScriptBackground background, bool enlargedCanvas) {
  const ClipFacts facts = clipFacts();
  zv::test::TempDir dir;
  writeShakyRecords(dir, facts.frames);
  zv::RunPlan plan;
  plan.input.workDir = dir.path();
  plan.input.videoPath = kClip;
  plan.input.frameCount = facts.frames;
  plan.input.frameRate = facts.fps;
  plan.output.background = background;
  plan.overlay.enlargedCanvas = enlargedCanvas;
  NullWindows windows;
  zv::WindowObserver watching(windows);
  int frames = 0;
  for (auto _ : state) frames = zv::writeFinishedVideo(plan, watching);
  state.counters["frames"] = frames;
}

void RenderBlack(benchmark::State& state) {
  render(state, zv::kBackgroundBlack, false);
}
void RenderMirrored(benchmark::State& state) {
  render(state, zv::kBackgroundMirrored, true);
}

BENCHMARK(DecodeEncode)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RenderBlack)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RenderMirrored)->Unit(benchmark::kMillisecond)->Iterations(2);

// Keeps the processor time beside the real time: on a machine that other
// work shares, it counts the work alone.
class RenderReporter : public zv::bench::RatioReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    RatioReporter::ReportRuns(runs);
    for (const Run& run : runs) cpuSeconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
  }
  std::map<std::string, double> cpuSeconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // One thread for the image library, so that the encoder of the reference
  // and of the stage is timed alike on a machine that other work shares.
  cv::setNumThreads(1);
  RenderReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* run : {"RenderBlack", "RenderMirrored"}) {
    reporter.printRatio(run, "DecodeEncode", "at most 1.3");
    if (reporter.cpuSeconds.count(run) && reporter.cpuSeconds.count("DecodeEncode"))
      std::cout << run << " / DecodeEncode processor time = "
                << reporter.cpuSeconds[run] / reporter.cpuSeconds["DecodeEncode"] << "\n";
  }
  return 0;
}
