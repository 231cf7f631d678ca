#include "media/effect_video.h"

#include <iostream>
#include <opencv2/videoio.hpp>

namespace zv {

// Motion-JPEG through the image library's writer: every player of the desktop
// reads it, and each picture stays a picture of its own.
struct EffectVideo::Writer {
  cv::VideoWriter video;
};

EffectVideo::EffectVideo(std::string path, double frameRate)
    : path_(std::move(path)), frameRate_(frameRate > 0.0 ? frameRate : 25.0) {}

EffectVideo::~EffectVideo() {
  close();
}

bool EffectVideo::write(const cv::Mat& picture) {
  if (failed_ || closed_ || picture.empty()) return false;
  if (!writer_) {
    writer_ = std::make_unique<Writer>();
    size_ = picture.size();
    writer_->video.open(path_, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), frameRate_, size_,
                        true);
    if (!writer_->video.isOpened()) {
      std::cout << "The effect video " << path_ << " cannot be written." << std::endl;
      failed_ = true;
      return false;
    }
  }
  if (picture.size() != size_) return false;
  writer_->video.write(picture);
  ++frames_;
  return true;
}

void EffectVideo::close() {
  if (writer_) writer_->video.release();
  writer_.reset();
  closed_ = true;
}

}  // namespace zv
