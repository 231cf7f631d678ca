// The video of an effect's pictures (mosaik.avi, magnify.avi): one picture
// per processed frame, at the input's size and frame rate. The file is opened
// by the first picture, so a run that processes no frame leaves none.
#pragma once

#include <memory>
#include <opencv2/core.hpp>
#include <string>

#include "media/video_sink.h"

namespace zv {

class EffectVideo {
 public:
  // Motion-JPEG AVI by default; `sink` writes another format.
  EffectVideo(std::string path, double frameRate, std::unique_ptr<VideoSink> sink = nullptr);
  ~EffectVideo();
  EffectVideo(const EffectVideo&) = delete;
  EffectVideo& operator=(const EffectVideo&) = delete;

  // Appends a picture; false when the file could not be opened or written,
  // the video was closed, or the picture's size differs from the first one's.
  bool write(const cv::Mat& picture);
  // Finishes the file; false when a picture given did not go into it.
  bool close();
  int framesWritten() const { return frames_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  double frameRate_;
  std::unique_ptr<VideoSink> sink_;
  bool opened_ = false;
  cv::Size size_;
  bool failed_ = false;
  bool closed_ = false;
  int frames_ = 0;
};

}  // namespace zv
