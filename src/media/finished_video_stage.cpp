/*
 * Renders the finished video in steps that must run in order. It reads the needed position files,
 * sets the frame count from both the records and the video, and reads the first video frame to fix
 * the frame size. It then builds one per-frame rendering (stabilization or overlay) and writes
 * frames to the sink at the input's frame rate, showing progress as it goes. Each failing step
 * prints a message and returns 0. The rendering closures hold the records by reference, so the
 * records must live until writing ends, as they do inside renderFinishedVideo.
 */
#include "media/finished_video_stage.h"

#include <climits>
#include <functional>
#include <iostream>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "media/finished_video.h"
#include "media/position_records.h"

namespace zv {

namespace {

constexpr char kProgressWindow[] = "writing avi";
constexpr int kConsoleProgressEvery = 25;

void say(const std::string& text) {
  std::cout << kFinishedVideoName << ": " << text << "\n" << std::flush;
}

// The records of the position files a frame needs, by file name.
struct FrameRecords {
  // Maps each file name to its records, keyed by frame index.
  std::map<std::string, std::map<int, int>> files;

  const std::map<int, int>& operator[](const std::string& name) const { return files.at(name); }
  // The first frame that some file has no record for, and that file's name.
  int coveredFrames(std::string& shortFile) const {
    // Finds the first index that any needed file lacks, so a gap inside a file ends the coverage
    // just as its end does. Example: x.txt holds 0..99 and y.txt holds 0..89, giving 90 with
    // shortFile y.txt.
    for (int k = 0;; ++k)
      for (const auto& [name, records] : files)
        if (!records.count(k)) {
          shortFile = name;
          return k;
        }
  }
};

std::vector<std::string> neededFiles(const AppState& app) {
  // rex.txt and rey.txt are needed only when the overlay follows the object's size, the same
  // ZoomMode test that overlay() uses.
  if (app.OverlayOn && app.ZoomMode != 0)
    return {kPositionXFile, kPositionYFile, kOverlayWidthFile, kOverlayHeightFile};
  return {kPositionXFile, kPositionYFile};
}

bool readRecords(const AppState& app, FrameRecords& records) {
  for (const std::string& name : neededFiles(app)) {
    // Indexing files[name] creates the entry that readPositionFile fills. The first file that
    // fails stops the run.
    if (!readPositionFile(app.WorkDir + "/" + name, records.files[name])) {
      say(name + " is missing or is not a position file; no video is rendered");
      return false;
    }
  }
  return true;
}

// The input's frame count, or fewer when a position file ends before it.
int framesToRender(const AppState& app, const FrameRecords& records) {
  std::string shortFile;
  const int covered = records.coveredFrames(shortFile);
  // A frame count of 0 or less means the count is unknown, so the records alone set the limit and
  // the video may end sooner.
  if (app.FrameCount <= 0) {
    say("the video does not tell its frame count; rendering until it or its records end");
    return covered;
  }
  if (covered < app.FrameCount)
    say(shortFile + " has records for " + std::to_string(covered) + " of the " +
        std::to_string(app.FrameCount) + " frames; only those are rendered");
  // Example: 90 covered frames of a 100-frame video renders 90.
  return std::min(covered, app.FrameCount);
}

// How one frame becomes a frame of the finished video, and the size of those.
struct FrameRendering {
  cv::Size size;
  // render writes into `out`, which the caller reuses from frame to frame.
  std::function<void(const cv::Mat& frame, int k, cv::Mat& out)> render;
};

cv::Point recordPoint(const FrameRecords& records, const char* x, const char* y, int k) {
  // at() cannot miss here because every rendered k is below the covered count, and each needed
  // file holds all records before that count.
  return {records[x].at(k), records[y].at(k)};
}

FrameRendering stabilization(const AppState& app, const FrameRecords& records, cv::Size frame) {
  std::vector<cv::Point> shifts;
  // Only frames that have both an x and a y record add a shift, and all of them count, including
  // frames past the rendered range.
  for (const auto& [k, x] : records[kPositionXFile])
    if (records[kPositionYFile].count(k)) shifts.emplace_back(x, records[kPositionYFile].at(k));
  StabilizationOptions options;
  options.canvas = stabilizationCanvas(frame, shifts, app.EnlargedCanvasOn != 0);
  options.background = app.ScriptBackground;
  // The records are captured by reference and the options by value, so the canvas is fixed once
  // for all frames.
  return {options.canvas.size, [&records, options](const cv::Mat& f, int k, cv::Mat& out) {
            renderStabilizedFrame(f, recordPoint(records, kPositionXFile, kPositionYFile, k),
                                  options, out);
          }};
}

bool overlay(const AppState& app, const FrameRecords& records, cv::Size frame,
             FrameRendering& rendering) {
  // IMREAD_COLOR gives 3-channel 8-bit pixels, the layout that layOverlay reads.
  const cv::Mat image = cv::imread(app.OverlayImagePath, cv::IMREAD_COLOR);
  if (image.empty()) {
    say("the overlay image " + app.OverlayImagePath + " cannot be read; no video is rendered");
    return false;
  }
  const OverlayPicture keyed =
      keyedOverlay(image, {app.KeyRed, app.KeyGreen, app.KeyBlue, app.KeyTolerance});
  const bool sized = app.ZoomMode != 0;
  const int opacity = app.OverlayOpacity;
  // The picture of the previous frame's size is kept: the size changes seldom.
  auto resized = std::make_shared<OverlayPicture>(keyed);
  rendering.size = frame;
  rendering.render = [&records, keyed, sized, opacity, resized](const cv::Mat& f, int k,
                                                                cv::Mat& out) {
    // Copying keeps the source frame clean and gives `out` the frame's size.
    f.copyTo(out);
    if (sized) {
      const cv::Size size(records[kOverlayWidthFile].at(k), records[kOverlayHeightFile].at(k));
      if (size != resized->image.size()) *resized = resizedOverlay(keyed, size);
    }
    // The x.txt and y.txt record is the overlay's top-left corner, and any part off the frame is
    // cut.
    layOverlay(out, *resized, recordPoint(records, kPositionXFile, kPositionYFile, k), opacity);
  };
  return true;
}

// The progress drawn onto the written frame, as the result video shows it.
void showProgress(Windows& windows, cv::Mat& shown, int k, int frames) {
  // The counter shows the zero-based index against the last index. The text is drawn black one
  // pixel up and left, then white, so it reads on any picture.
  const std::string text = std::to_string(k) + "/" + std::to_string(frames - 1) + " frames saved";
  const int h = shown.rows;
  for (const auto& [at, color] : {std::pair{cv::Point(29, h - 31), cv::Scalar::all(0)},
                                  std::pair{cv::Point(30, h - 30), cv::Scalar::all(255)}})
    cv::putText(shown, text, at, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0, color, 1, cv::LINE_AA);
  windows.show(kProgressWindow, shown);
  windows.waitKey(1);
  // The console line is rewritten in place with \r every 25 frames and at the last frame.
  if (k % kConsoleProgressEvery == 0 || k == frames - 1)
    std::cout << "\rwriting " << kFinishedVideoName << ": frame " << k + 1 << "/" << frames
              << std::flush;
}

int writeFrames(const AppState& app, Windows& windows, VideoSink& sink, cv::VideoCapture& capture,
                cv::Mat& frame, const FrameRendering& rendering, int frames) {
  cv::Mat out;
  int written = 0;
  for (; written < frames; ++written) {
    // Frame 0 is already in `frame` from the first read, so only later frames are read here.
    if (written > 0 && !capture.read(frame)) break;
    rendering.render(frame, written, out);
    if (!sink.write(out)) break;
    // The progress text is drawn after the write, so the file never contains it, and the next
    // render overwrites it.
    showProgress(windows, out, written, frames);
  }
  if (written > 0) std::cout << "\n";
  if (written < frames && app.FrameCount > 0)
    say("the video ended after " + std::to_string(written) + " of its " +
        std::to_string(app.FrameCount) + " frames");
  return written;
}

}  // namespace

int renderFinishedVideo(const AppState& app, Windows& windows, VideoSink& sink) {
  // 1. The records every frame needs and how many frames they cover.
  FrameRecords records;
  if (!readRecords(app, records)) return 0;
  const int frames = framesToRender(app, records);
  // With no covered frames neither the video nor the output file is opened.
  if (frames <= 0) return 0;
  // 2. The video and its first frame, which fixes the frame size.
  cv::VideoCapture capture(app.VideoPath);
  cv::Mat frame;
  if (!capture.isOpened() || !capture.read(frame)) {
    say("the video " + app.VideoPath + " cannot be read; no video is rendered");
    return 0;
  }
  // 3. How a frame is rendered: shifted onto the canvas, or with the overlay.
  FrameRendering rendering;
  if (!app.OverlayOn)
    rendering = stabilization(app, records, frame.size());
  else if (!overlay(app, records, frame.size(), rendering))
    return 0;
  // 4. The file, then every frame.
  const std::string path = app.WorkDir + "/" + kFinishedVideoName;
  // A frame rate of 0 or less is refused before the sink is opened.
  if (app.FrameRate <= 0.0 || !sink.open(path, app.FrameRate, rendering.size)) {
    say("the file cannot be written at " + std::to_string(app.FrameRate) + " frames per second");
    return 0;
  }
  const int written = writeFrames(app, windows, sink, capture, frame, rendering, frames);
  sink.close();
  windows.destroy(kProgressWindow);
  say(std::to_string(written) + " frames written");
  return written;
}

int renderFinishedVideo(const AppState& app, Windows& windows) {
  // Writes through the sink that makeVideoSink returns.
  const std::unique_ptr<VideoSink> sink = makeVideoSink();
  return renderFinishedVideo(app, windows, *sink);
}

}  // namespace zv
