// Joining the numbered JPEG frames of a tracking run into thresh.avi, 500
// frames of 640 x 480, against a reference measured in the same run:
//   VideoWriterReencode  each file decoded and handed to OpenCV's VideoWriter
//                        (Motion-JPEG), which encodes it again;
//   PassThrough          each file's bytes written as they are into the own
//                        AVI writer's Motion-JPEG stream.
// The whole rendering loop (which also decodes every frame for its progress
// window) is measured with both writers as well. Ratios are printed after
// the table; the goal is re-encoding / pass-through of at least 5.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "engine/result_video.h"
#include "media/avi_writer.h"
#include "media/result_rendering.h"
#include "null_windows.h"
#include "platform/scripted_platform.h"
#include "stages/stage_observer.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"

namespace {

constexpr int kFrames = 500;
const cv::Size kSize(640, 480);

using zv::bench::NullWindows;

// The numbered frames, written once: a textured picture moving by 2 pixels
// per frame with a block on it, as a tracking run's frames look.
const zv::test::TempDir& frameDir() {
  static zv::test::TempDir dir;
  static bool written = false;
  if (!written) {
    const cv::Mat background = zv::test::texture({kSize.width + 2 * kFrames, kSize.height}, 3);
    for (int k = 0; k < kFrames; ++k) {
      cv::Mat frame = background(cv::Rect(2 * k, 0, kSize.width, kSize.height)).clone();
      cv::rectangle(frame, cv::Rect(100 + k / 2, 200, 80, 60), cv::Scalar(0, 0, 255), cv::FILLED);
      cv::imwrite(zv::resultFramePath(dir.path(), k), frame);
    }
    written = true;
  }
  return dir;
}

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void VideoWriterReencode(benchmark::State& state) {
  const zv::test::TempDir& dir = frameDir();
  for (auto _ : state) {
    cv::VideoWriter writer(dir.file("ref.avi"), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0,
                           kSize, true);
    for (int k = 0; k < kFrames; ++k) writer.write(cv::imread(zv::resultFramePath(dir.path(), k)));
  }
}

void PassThrough(benchmark::State& state) {
  const zv::test::TempDir& dir = frameDir();
  for (auto _ : state) {
    zv::AviFile file;
    file.open(dir.file("pass.avi"), kSize, 25.0, zv::AviCodec::MotionJpeg);
    for (int k = 0; k < kFrames; ++k)
      file.addJpegFrame(readBytes(zv::resultFramePath(dir.path(), k)));
    if (!file.close()) state.SkipWithError("a frame did not go in");
  }
}

// The whole rendering loop as the interactive program runs it; answer is the
// choice of the writer's dialog.
void renderLoop(benchmark::State& state, bool ownAviWriter, int answer) {
  const zv::test::TempDir& dir = frameDir();
  zv::RunPlan plan;
  plan.input.workDir = dir.path();
  plan.input.frameRate = 25.0;
  plan.input.frameWidth = static_cast<float>(kSize.width);
  plan.input.frameHeight = static_cast<float>(kSize.height);
  plan.output.ownAviWriter = ownAviWriter;
  zv::RunTrack track;
  track.resultFrameCount = kFrames;
  NullWindows windows;
  for (auto _ : state) {
    zv::ScriptedPlatform platform;
    platform.queueChoice(answer);
    zv::StageObserver observer(windows, platform);
    zv::writeResultVideo(plan, track, observer);
  }
}

void LoopVideoWriter(benchmark::State& state) {
  renderLoop(state, false, 0);
}  // MJPG codec
void LoopPassThrough(benchmark::State& state) {
  renderLoop(state, true, 1);
}  // Motion JPEG

BENCHMARK(VideoWriterReencode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PassThrough)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoopVideoWriter)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(LoopPassThrough)->Unit(benchmark::kMillisecond)->Iterations(2);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      real[run.run_name.function_name] = run.GetAdjustedRealTime();
      cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
  }
  std::map<std::string, double> real, cpu;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // One thread for the image library, so that both writers are timed alike
  // on a machine that other work shares.
  cv::setNumThreads(1);
  frameDir();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (auto* times : {&reporter.real, &reporter.cpu}) {
    auto& t = *times;
    const char* clock = times == &reporter.real ? "real time" : "CPU time";
    if (t.count("VideoWriterReencode") && t.count("PassThrough"))
      std::cout << clock
                << ": re-encoding / pass-through = " << t["VideoWriterReencode"] / t["PassThrough"]
                << " (goal at least 5)\n";
    if (t.count("LoopVideoWriter") && t.count("LoopPassThrough"))
      std::cout << clock << ": rendering loop, VideoWriter / pass-through = "
                << t["LoopVideoWriter"] / t["LoopPassThrough"] << "\n";
  }
  return 0;
}
