// The position files x.txt, y.txt, rex.txt and rey.txt, as the finished video
// reads and uses them: the input holds the four files separated by lines
// "%%" (missing ones are absent); the first byte chooses the rendering
// (bit 0 the overlay, bit 1 its size following rex.txt and rey.txt, bit 2 the
// enlarged canvas). The source video is a small clip made once; the frames go
// into a sink that only checks them.
#include <cstdio>
#include <cstdlib>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>
#include <string>

#include "engine/finished_video_output.h"
#include "fuzz_scratch.h"
#include "media/position_records.h"
#include "stages/window_observer.h"
#include "state/run_file_names.h"
#include "ui/scripted_windows.h"

namespace {

constexpr int kClipFrames = 3;
const cv::Size kClipSize(32, 24);

// Takes the frames without writing them: each must be of the opened size.
class CheckingSink : public zv::VideoSink {
 public:
  bool open(const std::string&, double, cv::Size size) override {
    if (size.width <= 0 || size.height <= 0) std::abort();
    size_ = size;
    return true;
  }
  bool write(const cv::Mat& frame) override {
    if (frame.size() != size_) std::abort();
    return true;
  }
  void close() override {}

 private:
  cv::Size size_;
};

const std::string& clipPath() {
  static const std::string path = [] {
    const std::string p = zv::fuzz::scratchDir() + "clip.avi";
    cv::VideoWriter writer(p, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, kClipSize);
    for (int k = 0; k < kClipFrames; ++k)
      writer.write(cv::Mat(kClipSize, CV_8UC3, cv::Scalar(40 * k, 90, 200)));
    return p;
  }();
  return path;
}

const std::string& overlayPath() {
  static const std::string path = [] {
    const std::string p = zv::fuzz::scratchDir() + "overlay.png";
    cv::imwrite(p, cv::Mat(6, 8, CV_8UC3, cv::Scalar(10, 200, 30)));
    return p;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* const names[] = {zv::kPositionXFile, zv::kPositionYFile, zv::kOverlayWidthFile,
                               zv::kOverlayHeightFile};
  size_t at = 0;
  for (const char* name : names) {
    const std::string path = zv::fuzz::scratchDir() + name;
    std::remove(path.c_str());
    if (at > text.size()) continue;
    const size_t end = std::min(text.find("\n%%\n", at), text.size());
    const std::string file = text.substr(at, end - at);
    zv::fuzz::writeScratchFile(name, reinterpret_cast<const uint8_t*>(file.data()), file.size());
    at = end + 4;
  }
  zv::RunPlan plan;
  plan.input.workDir = zv::fuzz::scratchDir();
  plan.input.videoPath = clipPath();
  plan.input.frameCount = kClipFrames;
  plan.input.frameRate = 25.0;
  plan.overlay.on = flags & 1;
  plan.tracker.zoomSearch = (flags & 2) ? zv::ZoomSearch::kScale : zv::ZoomSearch::kOff;
  plan.overlay.enlargedCanvas = flags & 4;
  plan.overlay.imagePath = overlayPath();
  plan.overlay.opacityPercent = 50;
  zv::ScriptedWindows windows;
  zv::WindowObserver observer(windows);
  CheckingSink sink;
  zv::writeFinishedVideo(plan, observer, sink);
  return 0;
}
