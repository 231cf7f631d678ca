// The shaken clip of the stabilizer comparison and the residual shake of a
// stabilized video (bench/stabilizers.sh):
//   shake_measure make CLIP.avi   a 640 x 480, 300-frame clip: a slow pan of
//                                 (0.15, 0.1) pixels per frame plus a random
//                                 shake of up to 6 pixels on each axis; the
//                                 offsets go to CLIP.avi.truth.txt
//   shake_measure residual VIDEO  the root mean square, in pixels, of each
//                                 frame-to-frame motion of VIDEO's middle
//                                 half minus the pan's: 0 for a video that
//                                 moves with the pan alone
#include <cmath>
#include <fstream>
#include <iostream>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "support/synthetic_clip.h"

namespace {

constexpr int kFrames = 300;
const cv::Size kSize{640, 480};
const cv::Point2d kPan{0.15, 0.1};
constexpr int kShake = 6;

int make(const std::string& path) {
  const std::vector<cv::Point> offsets = zv::test::shakeOverPan(kFrames, kPan, kShake, 21);
  if (zv::test::writeShakeClip(path, offsets, kSize).path.empty()) return 1;
  std::ofstream truth(path + ".truth.txt");
  truth << "# frame dx dy: the picture of the frame is the scene moved by (dx, dy)\n";
  for (int k = 0; k < kFrames; ++k)
    truth << k << ' ' << offsets[k].x << ' ' << offsets[k].y << '\n';
  return 0;
}

cv::Mat middleGrey(const cv::Mat& frame) {
  const cv::Rect middle(frame.cols / 4, frame.rows / 4, frame.cols / 2, frame.rows / 2);
  cv::Mat grey, f;
  cv::cvtColor(frame(middle), grey, cv::COLOR_BGR2GRAY);
  grey.convertTo(f, CV_64F);
  return f;
}

int residual(const std::string& path) {
  cv::VideoCapture capture(path);
  cv::Mat frame, previous, window;
  double sum = 0.0;
  int steps = 0;
  while (capture.read(frame)) {
    const cv::Mat grey = middleGrey(frame);
    if (window.empty()) cv::createHanningWindow(window, grey.size(), CV_64F);
    if (!previous.empty()) {
      // phaseCorrelate gives how far the second picture moved from the first.
      const cv::Point2d d = cv::phaseCorrelate(previous, grey, window) - kPan;
      sum += d.dot(d);
      ++steps;
    }
    previous = grey;
  }
  if (steps == 0) {
    std::cerr << path << ": no frames\n";
    return 1;
  }
  std::cout << std::sqrt(sum / steps) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: shake_measure make CLIP | residual VIDEO\n";
    return 2;
  }
  const std::string command = argv[1];
  return command == "make" ? make(argv[2]) : residual(argv[2]);
}
