// Synthetic test videos of known motion, written as Motion-JPEG AVI: a
// textured object moving along a known path over a textured background, or a
// whole picture shaken by known offsets.
#pragma once

#include <functional>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace zv::test {

struct ClipSpec {
  int width = 320;
  int height = 240;
  int frames = 100;
  double fps = 25.0;
  int objectSize = 40;  // side of the square object at scale 1
  // Centre of the object in frame k, and its scale (1.0 = objectSize).
  std::function<cv::Point2d(int)> centre = [](int k) { return cv::Point2d(100 + k, 120); };
  std::function<double(int)> scale = [](int) { return 1.0; };
  // Turn of the object in frame k, degrees counter-clockwise (0: upright).
  std::function<double(int)> angle = [](int) { return 0.0; };
  unsigned seed = 7;
  // Side of the random cells the textures are interpolated from: larger
  // cells give smoother pictures, whose error valleys are wider than a
  // coarse search step.
  int textureCell = 4;
  int objectTextureCell = 4;  // of the object drawn at twice its size
};

struct Clip {
  std::string path;
  std::vector<cv::Point2d> centres;  // true centre per frame
  std::vector<double> scales;
};

// Deterministic smooth texture with strong local structure, 8-bit BGR.
cv::Mat texture(cv::Size size, unsigned seed, int cell = 4);

// A scene with structure at every scale from 2 to 64 pixels, strongest at 4
// to 8 pixels, around a middle grey, 8-bit BGR.
cv::Mat landscape(cv::Size size, unsigned seed);

// The picture of frame k exactly as written (before compression).
cv::Mat renderFrame(const ClipSpec& spec, const cv::Mat& background, const cv::Mat& object, int k);

// A 40 x 40 object whose path leaves the frame through its top edge (half of
// it above the picture at frame 46) and comes back, whole again from frame
// 62 on; 92 frames on the smoother textures.
ClipSpec topExitClip();

// Writes the clip; an empty path in the result means the writer could not open.
Clip writeSyntheticClip(const std::string& path, const ClipSpec& spec);

// A clip whose whole picture is shifted by offsets[k] in frame k.
Clip writeShakeClip(const std::string& path, const std::vector<cv::Point>& offsets,
                    cv::Size size = {320, 240}, double fps = 25.0, unsigned seed = 11);

// The same over a given scene, which must reach 64 pixels beyond the frame
// on every side.
Clip writeShakeClip(const std::string& path, const std::vector<cv::Point>& offsets,
                    const cv::Mat& scene, cv::Size size, double fps = 25.0);

// Camera shake over a slow pan: frame k is moved by the pan rounded to whole
// pixels plus a random integer shake of at most `amplitude` on each axis.
// The offsets stay within the 64 pixels writeShakeClip has beyond the frame
// when the pan's total plus the amplitude does.
std::vector<cv::Point> shakeOverPan(int frames, cv::Point2d panPerFrame, int amplitude,
                                    unsigned seed);

// A clip whose frame k is filled with the grey value k % 256, with the frame
// number written into it: for checking which frame a reader returns.
std::string writeNumberedClip(const std::string& path, int frames, cv::Size size = {160, 120},
                              double fps = 25.0);

}  // namespace zv::test
