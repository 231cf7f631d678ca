#include "engine/finished_video_output.h"

#include <climits>
#include <functional>
#include <iostream>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "media/finished_video.h"
#include "media/position_records.h"
#include "state/work_dir.h"

namespace zv {

namespace {

constexpr int kConsoleProgressEvery = 25;

void say(const std::string& text) {
  std::cout << kFinishedVideoName << ": " << text << "\n" << std::flush;
}

// The records of the position files a frame needs, by file name.
struct FrameRecords {
  std::map<std::string, std::map<int, int>> files;

  const std::map<int, int>& operator[](const std::string& name) const { return files.at(name); }
  // The first frame that some file has no record for, and that file's name.
  int coveredFrames(std::string& shortFile) const {
    for (int k = 0;; ++k)
      for (const auto& [name, records] : files)
        if (!records.count(k)) {
          shortFile = name;
          return k;
        }
  }
};

std::vector<std::string> neededFiles(const RunPlan& plan) {
  if (plan.overlay.on && overlayFollowsSize(plan)) return {"x.txt", "y.txt", "rex.txt", "rey.txt"};
  return {"x.txt", "y.txt"};
}

bool readRecords(const RunPlan& plan, FrameRecords& records) {
  for (const std::string& name : neededFiles(plan)) {
    if (!readPositionFile(workDirFile(plan.input.workDir, name), records.files[name])) {
      say(name + " is missing or is not a position file; no video is rendered");
      return false;
    }
  }
  return true;
}

// The input's frame count, or fewer when a position file ends before it.
int framesToRender(const RunPlan& plan, const FrameRecords& records) {
  const int frameCount = plan.input.frameCount;
  std::string shortFile;
  const int covered = records.coveredFrames(shortFile);
  if (frameCount <= 0) {
    say("the video does not tell its frame count; rendering until it or its records end");
    return covered;
  }
  if (covered < frameCount)
    say(shortFile + " has records for " + std::to_string(covered) + " of the " +
        std::to_string(frameCount) + " frames; only those are rendered");
  return std::min(covered, frameCount);
}

// Records a run of this program writes lie near the frame: positions within
// it (an overlay's corner a little outside), sizes not much larger than it.
// Records far beyond, from a damaged or foreign file, would ask for pictures
// of gigabytes (and sums past the range of int); they are refused, naming the
// file and the frame.
constexpr int kReachInFrames = 4;

bool recordsWithinReach(const FrameRecords& records, cv::Size frame) {
  for (const auto& [name, values] : records.files) {
    const bool horizontal = name == "x.txt" || name == "rex.txt";
    const long long side = horizontal ? frame.width : frame.height;
    const bool size = name == "rex.txt" || name == "rey.txt";
    const long long low = size ? 0 : -kReachInFrames * side, high = kReachInFrames * side;
    for (const auto& [k, v] : values)
      if (v < low || v > high) {
        say(name + " holds " + std::to_string(v) + " at frame " + std::to_string(k) +
            ", far outside the " + std::to_string(frame.width) + " x " +
            std::to_string(frame.height) + " frame; no video is rendered");
        return false;
      }
  }
  return true;
}

// The enlarged canvas grows by the range of the positions; more than twice
// the frame on a side is no track of an object in this video.
bool canvasWithinReach(cv::Size canvas, cv::Size frame) {
  if (canvas.width <= 3 * frame.width && canvas.height <= 3 * frame.height) return true;
  say("x.txt and y.txt range over more than twice the frame; no video is rendered on the "
      "enlarged canvas");
  return false;
}

// How one frame becomes a frame of the finished video, and the size of those.
struct FrameRendering {
  cv::Size size;
  std::function<void(const cv::Mat& frame, int k, cv::Mat& out)> render;
};

cv::Point recordPoint(const FrameRecords& records, const char* x, const char* y, int k) {
  return {records[x].at(k), records[y].at(k)};
}

FrameRendering stabilization(const RunPlan& plan, const FrameRecords& records, cv::Size frame) {
  std::vector<cv::Point> shifts;
  for (const auto& [k, x] : records["x.txt"])
    if (records["y.txt"].count(k)) shifts.emplace_back(x, records["y.txt"].at(k));
  StabilizationOptions options;
  options.canvas = stabilizationCanvas(frame, shifts, plan.overlay.enlargedCanvas);
  options.background = plan.output.background;
  return {options.canvas.size, [&records, options](const cv::Mat& f, int k, cv::Mat& out) {
            renderStabilizedFrame(f, recordPoint(records, "x.txt", "y.txt", k), options, out);
          }};
}

bool overlay(const OverlayPlan& plan, bool sized, const FrameRecords& records, cv::Size frame,
             FrameRendering& rendering) {
  const cv::Mat image = cv::imread(plan.imagePath, cv::IMREAD_COLOR);
  if (image.empty()) {
    say("the overlay image " + plan.imagePath + " cannot be read; no video is rendered");
    return false;
  }
  const OverlayPicture keyed =
      keyedOverlay(image, {plan.keyRed, plan.keyGreen, plan.keyBlue, plan.keyTolerance});
  const int opacity = plan.opacityPercent;
  // The picture of the previous frame's size is kept: the size changes seldom.
  auto resized = std::make_shared<OverlayPicture>(keyed);
  rendering.size = frame;
  rendering.render = [&records, keyed, sized, opacity, resized](const cv::Mat& f, int k,
                                                                cv::Mat& out) {
    f.copyTo(out);
    if (sized) {
      const cv::Size size(records["rex.txt"].at(k), records["rey.txt"].at(k));
      if (size != resized->image.size()) *resized = resizedOverlay(keyed, size);
    }
    layOverlay(out, *resized, recordPoint(records, "x.txt", "y.txt", k), opacity);
  };
  return true;
}

// The progress drawn onto the written frame, as the result video shows it.
void showProgress(RunObserver& observer, cv::Mat& shown, int k, int frames) {
  const std::string text = std::to_string(k) + "/" + std::to_string(frames - 1) + " frames saved";
  const int h = shown.rows;
  for (const auto& [at, color] : {std::pair{cv::Point(29, h - 31), cv::Scalar::all(0)},
                                  std::pair{cv::Point(30, h - 30), cv::Scalar::all(255)}})
    cv::putText(shown, text, at, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0, color, 1, cv::LINE_AA);
  observer.picture(RunView::kWritingVideo, shown);
  if (k % kConsoleProgressEvery == 0 || k == frames - 1)
    std::cout << "\rwriting " << kFinishedVideoName << ": frame " << k + 1 << "/" << frames
              << std::flush;
}

int writeFrames(const RunPlan& plan, RunObserver& observer, VideoSink& sink,
                cv::VideoCapture& capture, cv::Mat& frame, const FrameRendering& rendering,
                int frames) {
  cv::Mat out;
  int written = 0;
  for (; written < frames; ++written) {
    if (written > 0 && !capture.read(frame)) break;
    rendering.render(frame, written, out);
    if (!sink.write(out)) break;
    showProgress(observer, out, written, frames);
  }
  if (written > 0) std::cout << "\n";
  if (written < frames && plan.input.frameCount > 0)
    say("the video ended after " + std::to_string(written) + " of its " +
        std::to_string(plan.input.frameCount) + " frames");
  return written;
}

}  // namespace

int writeFinishedVideo(const RunPlan& plan, RunObserver& observer, VideoSink& sink) {
  // 1. The records every frame needs and how many frames they cover.
  FrameRecords records;
  if (!readRecords(plan, records)) return 0;
  const int frames = framesToRender(plan, records);
  if (frames <= 0) return 0;
  // 2. The video and its first frame, which fixes the frame size.
  const std::string& videoPath = plan.input.videoPath;
  cv::VideoCapture capture(videoPath);
  cv::Mat frame;
  if (!capture.isOpened() || !capture.read(frame)) {
    say("the video " + videoPath + " cannot be read; no video is rendered");
    return 0;
  }
  // 3. How a frame is rendered: shifted onto the canvas, or with the overlay.
  if (!recordsWithinReach(records, frame.size())) return 0;
  FrameRendering rendering;
  if (!plan.overlay.on) {
    rendering = stabilization(plan, records, frame.size());
    if (!canvasWithinReach(rendering.size, frame.size())) return 0;
  } else if (!overlay(plan.overlay, overlayFollowsSize(plan), records, frame.size(), rendering)) {
    return 0;
  }
  // 4. The file, then every frame.
  // The path as the run has always named it to the sink: the work folder, a
  // slash and the name.
  const std::string path =
      plan.input.workDir + "/" + videoFileName(kFinishedVideoName, plan.output.videoFormat);
  const double fps = plan.input.frameRate;
  if (fps <= 0.0 || !sink.open(path, fps, rendering.size)) {
    say("the file cannot be written at " + std::to_string(fps) + " frames per second");
    return 0;
  }
  const int written = writeFrames(plan, observer, sink, capture, frame, rendering, frames);
  sink.close();
  if (!sink.good()) say("the file could not take every frame; it plays up to the last one written");
  observer.fileWritten(path);
  observer.partEnded(RunPart::kFinishedVideo);
  say(std::to_string(written) + " frames written");
  return written;
}

int writeFinishedVideo(const RunPlan& plan, RunObserver& observer) {
  const std::unique_ptr<VideoSink> sink =
      makeVideoSink(plan.output.videoFormat, plan.input.videoPath);
  return writeFinishedVideo(plan, observer, *sink);
}

}  // namespace zv
