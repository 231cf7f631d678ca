#include "media/result_rendering.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "media/result_writers.h"
#include "state/work_dir.h"

namespace zv {

namespace {

const char* const kWindow = "writing avi";

void askToStart(const AppState& app, Platform& platform) {
  if (app.Language == 1)
    platform.messageBox("Bitte warten!",
                        "Bitte warten während AVI erzeugt wird. OK klicken für Start");
  else
    platform.messageBox("Please wait!",
                        "Please wait while AVI is created. Click OK to start rendering");
}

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

std::unique_ptr<ResultWriter> openWriter(const AppState& app, const std::string& path,
                                         cv::Size size, Platform& platform) {
  const double framePeriod = 1000.0 / app.FrameRate;
  if (app.UseAviFileWriter) return openAviWriterResult(path, framePeriod, platform);
  platform.deleteFile(path);
  return openVideoWriterResult(path, app.FrameRate, size, platform);
}

}  // namespace

ResultOutputSize resultOutputSize(const ClickRectangle& clickRect, int frameWidth,
                                  int frameHeight) {
  if (clickRect.right == -1) return {{frameWidth, frameHeight}, false};
  int width = clickRect.right - clickRect.left;
  int height = clickRect.bottom - clickRect.top;
  const bool raised = (width % 2 != 0) || (height % 2 != 0);
  if (width % 2 != 0) ++width;
  if (height % 2 != 0) ++height;
  return {{width, height}, raised};
}

std::string resultFramePath(const std::string& workDir, int k) {
  return workDirFile(workDir, "im" + std::to_string(k) + ".jpg");
}

void drawRenderProgress(cv::Mat& frame, int done, int last) {
  const std::string text = std::to_string(done) + "/" + std::to_string(last) + " frames saved";
  const int h = frame.rows;
  cv::putText(frame, text, {29, h - 31}, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0, cv::Scalar(0, 0, 0),
              1, cv::LINE_AA);
  cv::putText(frame, text, {30, h - 30}, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0,
              cv::Scalar(255, 255, 255), 1, cv::LINE_AA);
}

ResultVideoCounts renderResultVideo(AppState& app, Windows& windows, Platform& platform) {
  ResultVideoCounts counts;
  askToStart(app, platform);  // 1
  const ResultOutputSize out =
      resultOutputSize(app.ClickRect, app.FrameWidthInt, app.FrameHeightInt);  // 2
  const std::string outputPath = workDirFile(app.WorkDir, "thresh.avi");
  std::unique_ptr<ResultWriter> writer = openWriter(app, outputPath, out.size, platform);  // 3
  for (int readIndex = 0; readIndex < app.ResultFrameCount;) {                             // 4, 5
    const std::string path = resultFramePath(app.WorkDir, readIndex);
    LoadedFrame frame = loadFrame(path);  // 5.1
    ++readIndex;                          // 5.3
    if (frame.picture.empty()) {
      std::cout << "result video: frame " << path << " could not be read and is left out"
                << std::endl;
      ++counts.unreadable;
      continue;
    }
    frame = fitToOutput(std::move(frame), path, out.size);  // 5.2
    if (writer->addFrame(frame.picture, frame.jpeg)) {      // 5.4
      ++counts.written;
    } else {
      std::cout << "result video: frame " << path << " could not be written into " << outputPath
                << std::endl;
      ++counts.notWritten;
    }
    drawRenderProgress(frame.picture, readIndex - 1, app.ResultFrameCount - 1);  // 5.5
    windows.show(kWindow, frame.picture);
    windows.waitKey(1);
  }
  writer->close();  // 6
  windows.destroy(kWindow);
  if (counts.notWritten > 0)
    std::cout << "result video: " << counts.notWritten << " of " << app.ResultFrameCount
              << " frames are missing from " << outputPath << std::endl;
  return counts;
}

}  // namespace zv
