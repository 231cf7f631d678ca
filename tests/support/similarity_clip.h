// Synthetic camera motion of known size: a textured scene seen through a
// camera that shifts, turns and zooms by a known similarity per frame, with an
// optional object that crosses the still scene on its own path.
#pragma once

#include <functional>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "stabilization/similarity_motion.h"

namespace zv::test {

struct CameraClipSpec {
  cv::Size size{320, 240};
  int frames = 120;
  double fps = 25.0;
  unsigned seed = 5;
  // Where frame k's picture stands against frame 0 (about the frame centre).
  std::function<Similarity(int)> camera = [](int) { return Similarity{}; };
  // A textured square crossing the picture in frame coordinates, if side > 0.
  int objectSide = 0;
  std::function<cv::Point2d(int)> objectCentre = [](int) { return cv::Point2d(); };
};

struct CameraClip {
  std::string path;                // empty when the writer could not open
  std::vector<Similarity> camera;  // the truth per frame
};

// Frame k exactly as written, before compression.
cv::Mat renderCameraFrame(const CameraClipSpec& spec, const cv::Mat& scene, const cv::Mat& object,
                          int k);
cv::Mat cameraScene(const CameraClipSpec& spec);
cv::Mat cameraObject(const CameraClipSpec& spec);

CameraClip writeCameraClip(const std::string& path, const CameraClipSpec& spec);

// A shake of known size: a slow pan plus a random jitter of shift (up to
// `shift` pixels), angle (up to `degrees`) and scale (up to `zoom`).
std::function<Similarity(int)> shakyCamera(unsigned seed, double shift, double degrees, double zoom,
                                           cv::Point2d panPerFrame);

}  // namespace zv::test
