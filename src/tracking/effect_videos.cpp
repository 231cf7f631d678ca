/*
 * Writes each effect picture into a Motion-JPEG video and keeps the last picture as a bitmap.
 * write opens the writer lazily at the size of the first picture. finish releases the writer and
 * saves the bitmap, and the destructor calls finish.
 */
#include "tracking/effect_videos.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>

namespace zv {

cv::VideoWriter openMotionJpegWriter(const std::string& path, double fps, cv::Size size) {
  cv::VideoWriter writer;
  // A frame rate of zero or below falls back to 25.
  writer.open(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), fps > 0 ? fps : 25.0, size, true);
  return writer;
}

EffectVideo::EffectVideo(std::string workDir, std::string name, double fps)
    : dir_(std::move(workDir)), name_(std::move(name)), fps_(fps) {}

EffectVideo::~EffectVideo() {
  finish();
}

void EffectVideo::write(const cv::Mat& picture) {
  // While no frame has been written and the writer is closed, each write tries to open it again.
  // The picture is still kept for the bitmap.
  if (frames_ == 0 && !writer_.isOpened()) {
    writer_ = openMotionJpegWriter(videoPath(), fps_, picture.size());
    if (!writer_.isOpened()) std::cerr << "could not open " << videoPath() << std::endl;
  }
  last_ = picture;
  if (!writer_.isOpened()) return;
  writer_.write(picture);
  ++frames_;
}

void EffectVideo::finish() {
  writer_.release();
  if (!last_.empty()) cv::imwrite(bitmapPath(), last_);
  // Clearing the picture makes a second finish, such as the destructor's after an explicit call,
  // leave the bitmap as it is.
  last_.release();
}

}  // namespace zv
