/*
 * Passes an effect's pictures to a VideoSink opened with the first picture's size; after one
 * failure every later write returns false, and so does close.
 */
#include "media/effect_video.h"

#include <iostream>
#include <opencv2/imgproc.hpp>

namespace zv {

// A rate that is not positive, or NaN, becomes 25; a null sink is replaced by makeVideoSink's.
EffectVideo::EffectVideo(std::string path, double frameRate, std::unique_ptr<VideoSink> sink)
    : path_(std::move(path)),
      frameRate_(frameRate > 0.0 ? frameRate : 25.0),
      sink_(sink ? std::move(sink) : makeVideoSink()) {}

EffectVideo::~EffectVideo() {
  close();
}

bool EffectVideo::write(const cv::Mat& picture) {
  if (failed_ || closed_ || picture.empty()) return false;
  if (!opened_) {
    // Marked opened before trying, so a failed open is never tried again.
    opened_ = true;
    size_ = picture.size();
    if (!sink_->open(path_, frameRate_, size_)) {
      std::cout << "The effect video " << path_ << " cannot be written." << std::endl;
      failed_ = true;
      return false;
    }
  }
  // A picture of another size is refused without failing the video.
  if (picture.size() != size_) return false;
  cv::Mat bgr = picture;
  if (picture.channels() == 1) cv::cvtColor(picture, bgr, cv::COLOR_GRAY2BGR);
  if (!sink_->write(bgr)) {
    std::cout << "The effect video " << path_ << " cannot be written past frame " << frames_ << "."
              << std::endl;
    failed_ = true;
    return false;
  }
  ++frames_;
  return true;
}

bool EffectVideo::close() {
  // A second close returns the first one's result; the sink is closed and checked only if it was
  // opened.
  if (closed_) return !failed_;
  closed_ = true;
  if (opened_) sink_->close();
  if (opened_ && !sink_->good()) failed_ = true;
  return !failed_;
}

}  // namespace zv
