#include "engine/result_video.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "media/result_rendering.h"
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

LoadedFrame loadFrame(const std::string& path) {
  LoadedFrame f;
  f.jpeg = readFileBytes(path);
  if (!f.jpeg.empty()) f.picture = cv::imdecode(f.jpeg, cv::IMREAD_COLOR);
  return f;
}

// A frame that is not of the output size is resized to it and saved over its
// file, so that the file holds the frame as the video gets it.
LoadedFrame fitToOutput(LoadedFrame f, const std::string& path, cv::Size size) {
  if (f.picture.size() == size) return f;
  cv::Mat resized;
  cv::resize(f.picture, resized, size, 0, 0, cv::INTER_LINEAR);
  cv::imwrite(path, resized);
  LoadedFrame again = loadFrame(path);
  return again.picture.size() == size ? again : LoadedFrame{resized, {}};
}

std::string outputPath(const RunPlan& plan) {
  return workDirFile(plan.input.workDir, "thresh.avi");
}

}  // namespace

cv::Size resultVideoSize(const RunPlan& plan) {
  return resultOutputSize(plan.object.clicked, static_cast<int>(plan.input.frameWidth),
                          static_cast<int>(plan.input.frameHeight))
      .size;
}

std::unique_ptr<ResultWriter> openPlannedResultWriter(const RunPlan& plan) {
  const std::string path = outputPath(plan);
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
  for (int readIndex = 0; readIndex < frames;) {
    const std::string path = resultFramePath(plan.input.workDir, readIndex);
    LoadedFrame frame = loadFrame(path);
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

}  // namespace zv
