/*
 * Reads what the program needs to know about an input before working on it. For a video that is
 * the capture's rate and size, and a frame count that decodableFrameCount checks by reading the
 * announced last frame. For a still image it is one frame at one frame per second.
 */
#include "media/video_properties.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "media/frame_reader.h"

namespace zv {

namespace {

// Every frame grabbed from the start: the one count that does not depend on
// the container's index, whose seeks can land off by a frame or two.
int countByReading(const std::string& path) {
  cv::VideoCapture capture(path);
  int frames = 0;
  while (capture.grab()) ++frames;
  return frames;
}

}  // namespace

int decodableFrameCount(const std::string& path, int announced) {
  // A zero or negative count, or a video the reader cannot open, is returned unchecked.
  if (announced <= 0) return announced;
  FrameReader reader;
  if (!reader.open(path)) return announced;
  cv::Mat frame;
  const FrameReadResult last = reader.read(announced - 1, frame);
  // E.g. 300 frames announced: if index 299 comes back as 299, the count stands. Otherwise every
  // frame is grabbed, and a count of 0 falls back to 300.
  if (last.ok && last.deliveredIndex == announced - 1) return announced;
  const int counted = countByReading(path);
  return counted > 0 ? counted : announced;
}

VideoProperties readVideoProperties(const std::string& path) {
  VideoProperties p;
  cv::VideoCapture capture;
  if (path.empty() || !capture.open(path)) return p;
  p.opened = true;
  p.frameRate = capture.get(cv::CAP_PROP_FPS);
  p.frameCount = decodableFrameCount(path, static_cast<int>(capture.get(cv::CAP_PROP_FRAME_COUNT)));
  p.width = static_cast<float>(capture.get(cv::CAP_PROP_FRAME_WIDTH));
  p.height = static_cast<float>(capture.get(cv::CAP_PROP_FRAME_HEIGHT));
  return p;
}

VideoProperties readStillImageProperties(const std::string& path) {
  VideoProperties p;
  const cv::Mat image = path.empty() ? cv::Mat() : cv::imread(path, cv::IMREAD_COLOR);
  if (image.empty()) return p;
  p.opened = true;
  p.frameRate = 1.0;
  p.frameCount = 1;
  p.width = static_cast<float>(image.cols);
  p.height = static_cast<float>(image.rows);
  return p;
}

}  // namespace zv
