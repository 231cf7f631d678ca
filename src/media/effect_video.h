// The video of an effect's pictures (mosaik.avi, magnify.avi): one picture
// per processed frame, at the input's size and frame rate. The file is opened
// by the first picture, so a run that processes no frame leaves none.
#pragma once

#include <memory>
#include <opencv2/core.hpp>
#include <string>

namespace zv {

class EffectVideo {
 public:
  EffectVideo(std::string path, double frameRate);
  ~EffectVideo();
  EffectVideo(const EffectVideo&) = delete;
  EffectVideo& operator=(const EffectVideo&) = delete;

  // Appends a picture; false when the file could not be opened, the video
  // was closed, or the picture's size differs from the first one's.
  bool write(const cv::Mat& picture);
  void close();
  int framesWritten() const { return frames_; }
  const std::string& path() const { return path_; }

 private:
  struct Writer;
  std::string path_;
  double frameRate_;
  std::unique_ptr<Writer> writer_;
  cv::Size size_;
  bool failed_ = false;
  bool closed_ = false;
  int frames_ = 0;
};

}  // namespace zv
