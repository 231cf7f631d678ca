/*
 * Implements the AVI sink, the change of an .avi name to .mp4, and the choice of sink by format.
 */
#include "media/video_sink.h"

#include "media/mp4_video_sink.h"

namespace zv {

bool AviVideoSink::open(const std::string& path, double fps, cv::Size size) {
  good_ = file_.open(path, size, fps, AviCodec::MotionJpeg);
  return good_;
}

bool AviVideoSink::write(const cv::Mat& frame) {
  // Once false, good_ stays false: later writes return false without touching the file, and so
  // does a frame that is not 8-bit three-channel.
  if (!good_ || frame.type() != CV_8UC3) return good_ = false;
  return good_ = file_.addFrame(frame);
}

void AviVideoSink::close() {
  if (file_.isOpen() && !file_.close()) good_ = false;
}

std::string videoFileName(const std::string& name, VideoFormat format) {
  const std::string avi = ".avi";
  const bool isAvi = name.size() >= avi.size() && name.compare(name.size() - 4, 4, avi) == 0;
  // E.g. "result.avi" with kMp4 becomes "result.mp4"; "track.csv", and any name with kAvi, stay as
  // they are.
  if (format == VideoFormat::kAvi || !isAvi) return name;
  return name.substr(0, name.size() - avi.size()) + ".mp4";
}

std::unique_ptr<VideoSink> makeVideoSink(VideoFormat format, const std::string& clip,
                                         double clipStart) {
  if (format == VideoFormat::kMp4)
    return std::make_unique<Mp4VideoSink>(Mp4Options{clip, clipStart});
  return std::make_unique<AviVideoSink>();
}

}  // namespace zv
