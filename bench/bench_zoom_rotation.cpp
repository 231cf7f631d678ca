// The cost of the zoom and rotation stabilization on a 640 x 480 shake clip of
// 300 frames, against references measured in the same program run:
//   Decode          the plain decoding of the clip;
//   DecodeEncode    decoding and Motion-JPEG encoding with OpenCV;
//   MeasureMotion   decoding and measuring every frame's motion, no video written;
//   Stabilize       the whole method: measuring, then warping and writing result_zv.avi.
#include <benchmark/benchmark.h>

#include <opencv2/videoio.hpp>

#include "engine/zoom_rotation_stabilization.h"
#include "ratio_reporter.h"
#include "support/similarity_clip.h"
#include "support/temp_dir.h"

namespace {

struct ShakeClip {
  zv::test::TempDir dir;
  std::string path;
  ShakeClip() {
    zv::test::CameraClipSpec spec;
    spec.size = {640, 480};
    spec.frames = 300;
    spec.camera = zv::test::shakyCamera(3, 3.0, 2.0, 0.03, {0.6, 0.2});
    path = zv::test::writeCameraClip(dir.file("shake.avi"), spec).path;
  }
};

const ShakeClip& clip() {
  static const ShakeClip c;
  return c;
}

void Decode(benchmark::State& state) {
  for (auto _ : state) {
    cv::VideoCapture capture(clip().path);
    cv::Mat frame;
    while (capture.read(frame)) benchmark::DoNotOptimize(frame.data);
  }
}

void DecodeEncode(benchmark::State& state) {
  for (auto _ : state) {
    cv::VideoCapture capture(clip().path);
    cv::VideoWriter writer(clip().dir.file("copy.avi"), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'),
                           25.0, {640, 480});
    cv::Mat frame;
    while (capture.read(frame)) writer.write(frame);
  }
}

void MeasureMotion(benchmark::State& state) {
  int steps = 0;
  for (auto _ : state) {
    cv::VideoCapture capture(clip().path);
    zv::MotionTracker tracker;
    cv::Mat frame;
    capture.read(frame);
    zv::startMotionTracker(tracker, frame);
    while (capture.read(frame)) steps += zv::measureMotionStep(tracker, frame).found;
  }
  benchmark::DoNotOptimize(steps);
}

void Stabilize(benchmark::State& state) {
  zv::NullObserver nobody;
  for (auto _ : state)
    zv::stabilizeZoomRotation(clip().path, clip().dir.path(), {}, 0, zv::FieldOrder::kTopFirst,
                              nobody);
}

BENCHMARK(Decode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DecodeEncode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MeasureMotion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Stabilize)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  cv::setNumThreads(1);
  clip();
  zv::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("MeasureMotion", "Decode", "at most 3");
  reporter.printRatio("Stabilize", "Decode");
  reporter.printRatio("Stabilize", "DecodeEncode");
  return 0;
}
