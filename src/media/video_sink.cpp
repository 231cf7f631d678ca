#include "media/video_sink.h"

namespace zv {

bool MjpegVideoSink::open(const std::string& path, double fps, cv::Size size) {
  size_ = size;
  if (!writer_.open(path, cv::CAP_OPENCV_MJPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), fps,
                    size))
    return false;
  writer_.set(cv::VIDEOWRITER_PROP_QUALITY, kQuality);
  return true;
}

bool MjpegVideoSink::write(const cv::Mat& frame) {
  if (!writer_.isOpened() || frame.size() != size_ || frame.type() != CV_8UC3) return false;
  writer_.write(frame);
  return true;
}

std::unique_ptr<VideoSink> makeVideoSink() {
  return std::make_unique<MjpegVideoSink>();
}

}  // namespace zv
