// The shaken clips of the stabilizer comparison and the residual shake of a
// stabilized video (bench/stabilizers.sh):
//   shake_measure make CLIP.avi   a 640 x 480, 300-frame clip: a slow pan of
//                                 (0.15, 0.1) pixels per frame plus a random
//                                 shake of up to 6 pixels on each axis; the
//                                 offsets go to CLIP.avi.truth.txt
//   shake_measure make-large CLIP.avi SOURCE
//                                 frames 0 to 299 of SOURCE (vtest.avi, a
//                                 still camera) cut to 688 x 496 at a large
//                                 moving offset: x = 40 + floor(18 sin 0.9n +
//                                 12 sin(2.3n + 0.5)), y = 40 + floor(18 sin
//                                 (0.7n + 1) + 12 sin(1.9n + 2)); offsets to
//                                 CLIP.avi.truth.txt
//   shake_measure make-faint CLIP.avi SOURCE
//                                 frames 300 to 599 of SOURCE at a quarter of
//                                 its contrast, cut to 736 x 544 at a small
//                                 offset: x = 16 + floor(3 sin 0.8n + 2 sin
//                                 (2.1n + 0.3)), y = 16 + floor(3 sin(0.6n +
//                                 1) + 2 sin(1.7n))
//   make-large and make-faint also write CLIP.still.avi: the same frames cut
//   at the first offset, without the shake, the best any stabilizer can give,
//   so the residual of that clip is the measure's floor. (`make` has none: its
//   pan moves in whole pixels, which a stabilizer may smooth.)
//   shake_measure residual VIDEO [PAN_X PAN_Y]
//                                 two root mean squares, in pixels, of each
//                                 frame-to-frame motion of VIDEO's middle
//                                 half minus the pan's (by default the pan of
//                                 `make`; 0 0 for the clips of a still
//                                 camera), 0 for a video that moves with the
//                                 pan alone: first the motion of a 4 x 4 grid
//                                 of tiles of the middle half, each axis the
//                                 median over the tiles, which people walking
//                                 through a few tiles do not move; then the
//                                 motion of the middle half as one picture,
//                                 which they do (on vtest.avi's still camera
//                                 its floor is 0.3 pixels)
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <vector>

#include "media/video_sink.h"
#include "support/synthetic_clip.h"

namespace {

constexpr int kFrames = 300;
const cv::Size kSize{640, 480};
const cv::Point2d kPan{0.15, 0.1};
constexpr int kShake = 6;

void writeTruth(const std::string& path, const std::vector<cv::Point>& offsets) {
  std::ofstream truth(path + ".truth.txt");
  truth << "# frame dx dy: the picture of the frame is the scene moved by (dx, dy)\n";
  for (size_t k = 0; k < offsets.size(); ++k)
    truth << k << ' ' << offsets[k].x << ' ' << offsets[k].y << '\n';
}

std::string stillName(const std::string& path) {
  return path.substr(0, path.size() - 4) + ".still.avi";
}

int make(const std::string& path) {
  const std::vector<cv::Point> offsets = zv::test::shakeOverPan(kFrames, kPan, kShake, 21);
  if (zv::test::writeShakeClip(path, offsets, kSize).path.empty()) return 1;
  writeTruth(path, offsets);
  return 0;
}

struct CutShake {
  int firstFrame;
  cv::Size size;
  double contrast;  // of the cut against the source's, around mid grey
  std::function<cv::Point(int)> offset;
};

// Frames of a still camera's clip cut at a moving offset: the shake is the
// offset, known to the pixel. The still clip cuts them at the first offset.
int makeCut(const std::string& path, const std::string& source, const CutShake& cut) {
  cv::VideoCapture capture(source);
  capture.set(cv::CAP_PROP_POS_FRAMES, cut.firstFrame);
  zv::AviVideoSink sink, still;
  if (!capture.isOpened() || !sink.open(path, 25.0, cut.size) ||
      !still.open(stillName(path), 25.0, cut.size))
    return 1;
  std::vector<cv::Point> offsets;
  cv::Mat frame, out;
  const auto cutAt = [&](cv::Point offset, zv::AviVideoSink& to) {
    frame(cv::Rect(offset, cut.size)).convertTo(out, -1, cut.contrast, 128 * (1 - cut.contrast));
    return to.write(out);
  };
  for (int n = 0; n < kFrames && capture.read(frame); ++n) {
    offsets.push_back(cut.offset(n));
    if (!cutAt(offsets.back(), sink) || !cutAt(offsets.front(), still)) return 1;
  }
  sink.close();
  still.close();
  writeTruth(path, offsets);
  return static_cast<int>(offsets.size()) == kFrames && sink.good() && still.good() ? 0 : 1;
}

int floorOf(double v) {
  return static_cast<int>(std::floor(v));
}

const CutShake kLarge{0, {688, 496}, 1.0, [](int n) {
                        return cv::Point(
                            40 + floorOf(18 * std::sin(0.9 * n) + 12 * std::sin(2.3 * n + 0.5)),
                            40 + floorOf(18 * std::sin(0.7 * n + 1) + 12 * std::sin(1.9 * n + 2)));
                      }};

const CutShake kFaint{300, {736, 544}, 0.25, [](int n) {
                        return cv::Point(
                            16 + floorOf(3 * std::sin(0.8 * n) + 2 * std::sin(2.1 * n + 0.3)),
                            16 + floorOf(3 * std::sin(0.6 * n + 1) + 2 * std::sin(1.7 * n)));
                      }};

cv::Mat middleGrey(const cv::Mat& frame) {
  const cv::Rect middle(frame.cols / 4, frame.rows / 4, frame.cols / 2, frame.rows / 2);
  cv::Mat grey, f;
  cv::cvtColor(frame(middle), grey, cv::COLOR_BGR2GRAY);
  grey.convertTo(f, CV_64F);
  return f;
}

double medianOf(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

constexpr int kTiles = 4;  // on each axis

// The motion of the picture from `previous` to `grey`, each axis the median
// over a grid of tiles.
cv::Point2d tileMotion(const cv::Mat& previous, const cv::Mat& grey, const cv::Mat& window) {
  const int w = grey.cols / kTiles, h = grey.rows / kTiles;
  std::vector<double> xs, ys;
  for (int i = 0; i < kTiles; ++i)
    for (int j = 0; j < kTiles; ++j) {
      const cv::Rect tile(i * w, j * h, w, h);
      const cv::Point2d d = cv::phaseCorrelate(previous(tile), grey(tile), window);
      xs.push_back(d.x);
      ys.push_back(d.y);
    }
  return {medianOf(xs), medianOf(ys)};
}

int residual(const std::string& path, cv::Point2d pan) {
  cv::VideoCapture capture(path);
  cv::Mat frame, previous, window, tileWindow;
  double wholeSum = 0.0, tileSum = 0.0;
  int steps = 0;
  while (capture.read(frame)) {
    const cv::Mat grey = middleGrey(frame);
    if (window.empty()) {
      cv::createHanningWindow(window, grey.size(), CV_64F);
      cv::createHanningWindow(tileWindow, {grey.cols / kTiles, grey.rows / kTiles}, CV_64F);
    }
    if (!previous.empty()) {
      // phaseCorrelate gives how far the second picture moved from the first.
      const cv::Point2d whole = cv::phaseCorrelate(previous, grey, window) - pan;
      const cv::Point2d tiles = tileMotion(previous, grey, tileWindow) - pan;
      wholeSum += whole.dot(whole);
      tileSum += tiles.dot(tiles);
      ++steps;
    }
    previous = grey;
  }
  if (steps == 0) {
    std::cerr << path << ": no frames\n";
    return 1;
  }
  std::cout << std::sqrt(tileSum / steps) << ' ' << std::sqrt(wholeSum / steps) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 2 ? argv[1] : "";
  if (command == "make" && argc == 3) return make(argv[2]);
  if (command == "make-large" && argc == 4) return makeCut(argv[2], argv[3], kLarge);
  if (command == "make-faint" && argc == 4) return makeCut(argv[2], argv[3], kFaint);
  if (command == "residual" && argc == 3) return residual(argv[2], kPan);
  if (command == "residual" && argc == 5)
    return residual(argv[2], {std::atof(argv[3]), std::atof(argv[4])});
  std::cerr << "usage: shake_measure make CLIP | make-large CLIP SOURCE | make-faint CLIP SOURCE "
               "| residual VIDEO [PAN_X PAN_Y]\n";
  return 2;
}
