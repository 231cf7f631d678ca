/*
 * Writes a clip of one filled square moving along a path. ClipWriter uses the project's AviFile
 * for uncompressed coding and OpenCV's Motion JPEG writer otherwise, both at 25 fps. The
 * background is black, or a grey texture turned back into three channels, so it holds no red.
 */
#include "support/solid_clip.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "media/avi_writer.h"
#include "support/synthetic_clip.h"

namespace zv::test {

namespace {

// The two writers behind one call.
class ClipWriter {
 public:
  ClipWriter(const std::string& path, cv::Size size, ClipCoding coding) {
    if (coding == ClipCoding::Uncompressed)
      avi_.open(path, size, 25.0, AviCodec::Uncompressed);
    else
      jpeg_.open(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, size, true);
  }
  bool isOpened() const { return avi_.isOpen() || jpeg_.isOpened(); }
  void write(const cv::Mat& frame) {
    // Only one of the two writers is opened in the constructor, so whichever one is open takes
    // every frame.
    if (avi_.isOpen())
      avi_.addFrame(frame);
    else
      jpeg_.write(frame);
  }

 private:
  AviFile avi_;
  cv::VideoWriter jpeg_;
};

}  // namespace

std::string writeSolidClip(const std::string& path, int frames, cv::Size size, SolidLook look,
                           const std::function<cv::Point(int)>& centre, ClipCoding coding) {
  ClipWriter writer(path, size, coding);
  if (!writer.isOpened()) return "";
  cv::Mat background(size, CV_8UC3, cv::Scalar::all(0));
  if (look == SolidLook::RedOnGrey) {
    cv::Mat grey;
    cv::cvtColor(texture(size, 5), grey, cv::COLOR_BGR2GRAY);
    cv::cvtColor(grey, background, cv::COLOR_GRAY2BGR);
  }
  const cv::Scalar colour =
      look == SolidLook::RedOnGrey ? cv::Scalar(30, 30, 220) : cv::Scalar::all(255);
  for (int k = 0; k < frames; ++k) {
    // Cloning makes each frame start from the clean background rather than from the previous
    // square.
    cv::Mat frame = background.clone();
    cv::rectangle(frame, solidSquareAt(centre(k)), colour, cv::FILLED);
    writer.write(frame);
  }
  // The path is returned once every frame is written; the result of each write is not checked.
  return path;
}

}  // namespace zv::test
