// The whole-frame writers of the colour effects: every frame's emphasize or
// colorize picture goes into a Motion-JPEG video in WorkDir ("emphasize.avi",
// "colorize.avi"), and the last one stays as the effect's bitmap
// ("emphasize.bmp", "colorize.bmp").
#pragma once

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>
#include <string>

namespace zv {

// A Motion-JPEG writer for pictures of `size`; not opened when the codec or
// the file cannot be.
cv::VideoWriter openMotionJpegWriter(const std::string& path, double fps, cv::Size size);

class EffectVideo {
 public:
  // name: "emphasize" or "colorize".
  EffectVideo(std::string workDir, std::string name, double fps);
  ~EffectVideo();
  EffectVideo(const EffectVideo&) = delete;
  EffectVideo& operator=(const EffectVideo&) = delete;

  // Adds the picture of one frame; the video opens with the first.
  void write(const cv::Mat& picture);
  // Closes the video and leaves the last picture as the bitmap.
  void finish();

  bool hasFrames() const { return frames_ > 0; }
  std::string videoPath() const { return dir_ + "/" + name_ + ".avi"; }
  std::string bitmapPath() const { return dir_ + "/" + name_ + ".bmp"; }

 private:
  std::string dir_;
  std::string name_;
  double fps_;
  cv::VideoWriter writer_;
  cv::Mat last_;
  int frames_ = 0;
};

}  // namespace zv
