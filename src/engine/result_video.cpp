#include "engine/result_video.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "media/jpeg_header.h"
#include "media/result_rendering.h"
#include "media/run_folder.h"
#include "state/work_dir.h"

namespace zv {

namespace {

std::vector<uint8_t> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A numbered frame as a color picture and the bytes of its file.
struct LoadedFrame {
  cv::Mat picture;
  std::vector<uint8_t> jpeg;
};

// A numbered frame is a JPEG picture no larger than the run's frames. A file
// whose header declares a larger picture is not decoded: a damaged or foreign
// header can declare one of gigabytes, which takes seconds and memory to decode.
bool plausibleFrame(const std::vector<uint8_t>& jpeg, cv::Size largest) {
  const std::optional<cv::Size> size = jpegFrameSize(jpeg);
  return size && size->width <= largest.width && size->height <= largest.height;
}

LoadedFrame loadFrame(const std::string& path, cv::Size largest) {
  LoadedFrame f;
  f.jpeg = readFileBytes(path);
  if (plausibleFrame(f.jpeg, largest)) f.picture = cv::imdecode(f.jpeg, cv::IMREAD_COLOR);
  return f;
}

// A frame that is not of the output size is resized to it and saved over its
// file, so that the file holds the frame as the video gets it.
LoadedFrame fitToOutput(LoadedFrame f, const std::string& path, cv::Size size) {
  if (f.picture.size() == size) return f;
  cv::Mat resized;
  cv::resize(f.picture, resized, size, 0, 0, cv::INTER_LINEAR);
  cv::imwrite(path, resized);
  LoadedFrame again = loadFrame(path, size);
  return again.picture.size() == size ? again : LoadedFrame{resized, {}};
}

std::string outputPath(const RunPlan& plan) {
  return workDirFile(plan.input.workDir, videoFileName("thresh.avi", plan.output.videoFormat));
}

}  // namespace

cv::Size resultVideoSize(const RunPlan& plan) {
  return resultOutputSize(plan.object.clicked, static_cast<int>(plan.input.frameWidth),
                          static_cast<int>(plan.input.frameHeight))
      .size;
}

std::unique_ptr<ResultWriter> openPlannedResultWriter(const RunPlan& plan) {
  const std::string path = outputPath(plan);
  if (plan.output.videoFormat == VideoFormat::kMp4)
    return openSinkResultWriter(makeVideoSink(VideoFormat::kMp4, plan.input.videoPath), path,
                                plan.input.frameRate, resultVideoSize(plan));
  if (plan.output.ownAviWriter)
    return openUncompressedAviResultWriter(path, 1000.0 / plan.input.frameRate);
  std::remove(path.c_str());
  return openCodecResultWriter(path, plan.output.resultVideoCodec, plan.input.frameRate,
                               resultVideoSize(plan));
}

ResultVideoCounts writeResultVideo(const RunPlan& plan, const RunTrack& track,
                                   RunObserver& observer, ResultWriter& writer) {
  ResultVideoCounts report;
  const cv::Size size = resultVideoSize(plan);
  const int frames = track.resultFrameCount;
  // The frames are of the output size or, before fitting, at most the video's.
  const cv::Size largest(std::max(size.width, static_cast<int>(plan.input.frameWidth)),
                         std::max(size.height, static_cast<int>(plan.input.frameHeight)));
  for (int readIndex = 0; readIndex < frames;) {
    const std::string path = resultFramePath(plan.input.workDir, readIndex);
    LoadedFrame frame = loadFrame(path, largest);
    ++readIndex;
    if (frame.picture.empty()) {
      std::cout << "result video: frame " << path << " could not be read and is left out"
                << std::endl;
      ++report.unreadable;
      continue;
    }
    frame = fitToOutput(std::move(frame), path, size);
    if (writer.addFrame(frame.picture, frame.jpeg)) {
      ++report.written;
    } else {
      std::cout << "result video: frame " << path << " could not be written into "
                << outputPath(plan) << std::endl;
      ++report.notWritten;
    }
    drawRenderProgress(frame.picture, readIndex - 1, frames - 1);
    observer.picture(RunView::kWritingVideo, frame.picture);
  }
  writer.close();
  if (report.notWritten > 0)
    std::cout << "result video: " << report.notWritten << " of " << frames
              << " frames are missing from " << outputPath(plan) << std::endl;
  observer.fileWritten(outputPath(plan));
  observer.partEnded(RunPart::kResultVideo);
  return report;
}

ResultVideoCounts writeResultVideo(const RunPlan& plan, const RunTrack& track,
                                   RunObserver& observer) {
  std::unique_ptr<ResultWriter> writer = observer.chooseResultWriter(plan);
  if (!writer) writer = openPlannedResultWriter(plan);
  return writeResultVideo(plan, track, observer, *writer);
}

void removeNumberedFrames(const RunPlan& plan, const RunTrack& track) {
  if (plan.input.workDir.empty()) return;
  // Only the frames a run wrote: the manifest lists them under their series.
  if (track.resultFrameCount > 0) removeRunFiles(plan.input.workDir, {"im[0-9]*.jpg"});
}

}  // namespace zv
