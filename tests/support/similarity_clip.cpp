/*
 * Renders synthetic camera clips. cameraScene makes a texture wider and taller than the frame by
 * kMargin on each side. renderCameraFrame warps it by the similarity for frame k and pastes the
 * optional object. writeCameraClip writes every frame as Motion JPEG and records the similarity it
 * used. shakyCamera returns a function of k that adds a linear pan to a random jitter drawn in
 * advance.
 */
#include "support/similarity_clip.h"

#include <cmath>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "support/synthetic_clip.h"

namespace zv::test {

namespace {

constexpr int kMargin = 80;  // scene border around frame 0, so no frame runs off the scene

// The camera's similarity as a matrix, written out here on its own so that
// the truth of a clip does not rest on the code it checks.
cv::Matx33d cameraMatrix(const Similarity& s, cv::Point2d c) {
  // Moves the point to the origin at c, rotates and scales it by (a, b), then moves it back and
  // adds (dx, dy): scale 1, angle 0 and dx 3 give a pure shift of 3 pixels.
  const double a = s.scale * std::cos(s.angle), b = s.scale * std::sin(s.angle);
  const cv::Matx33d toOrigin(1, 0, -c.x, 0, 1, -c.y, 0, 0, 1);
  const cv::Matx33d turn(a, -b, 0, b, a, 0, 0, 0, 1);
  const cv::Matx33d back(1, 0, c.x + s.dx, 0, 1, c.y + s.dy, 0, 0, 1);
  return back * turn * toOrigin;
}

}  // namespace

cv::Mat cameraScene(const CameraClipSpec& spec) {
  return texture({spec.size.width + 2 * kMargin, spec.size.height + 2 * kMargin}, spec.seed);
}

cv::Mat cameraObject(const CameraClipSpec& spec) {
  if (spec.objectSide <= 0) return {};
  // A different seed and an inverted texture make the object stand out against the scene.
  cv::Mat object = texture({spec.objectSide, spec.objectSide}, spec.seed + 100);
  cv::bitwise_not(object, object);
  return object;
}

cv::Mat renderCameraFrame(const CameraClipSpec& spec, const cv::Mat& scene, const cv::Mat& object,
                          int k) {
  const cv::Point2d centre((spec.size.width - 1) * 0.5, (spec.size.height - 1) * 0.5);
  // Shifts scene coordinates by -kMargin so scene pixel (80, 80) becomes frame 0's origin;
  // warpAffine takes m as the map from scene to frame, and BORDER_REFLECT fills anything left
  // uncovered.
  const cv::Matx33d toFrame0(1, 0, -kMargin, 0, 1, -kMargin, 0, 0, 1);
  const cv::Matx33d m = cameraMatrix(spec.camera(k), centre) * toFrame0;
  cv::Mat frame;
  cv::warpAffine(scene, frame,
                 cv::Mat(cv::Matx23d(m(0, 0), m(0, 1), m(0, 2), m(1, 0), m(1, 1), m(1, 2))),
                 spec.size, cv::INTER_LINEAR, cv::BORDER_REFLECT);
  if (!object.empty()) {
    const cv::Point2d c = spec.objectCentre(k);
    // The top-left corner is the centre minus half the side, rounded. Clipping to the frame and
    // shifting the source back by at.tl() copies only the visible part of an object that sits
    // partly outside.
    const cv::Rect at(int(std::lround(c.x - object.cols / 2.0)),
                      int(std::lround(c.y - object.rows / 2.0)), object.cols, object.rows);
    const cv::Rect inside = at & cv::Rect(0, 0, frame.cols, frame.rows);
    if (inside.area() > 0) object(inside - at.tl()).copyTo(frame(inside));
  }
  return frame;
}

CameraClip writeCameraClip(const std::string& path, const CameraClipSpec& spec) {
  CameraClip clip;
  cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), spec.fps, spec.size,
                         true);
  // clip.path stays empty when the writer cannot open.
  if (!writer.isOpened()) return clip;
  // Highest JPEG quality, so compression moves the pixels as little as it can.
  writer.set(cv::VIDEOWRITER_PROP_QUALITY, 100);
  const cv::Mat scene = cameraScene(spec);
  const cv::Mat object = cameraObject(spec);
  for (int k = 0; k < spec.frames; ++k) {
    writer.write(renderCameraFrame(spec, scene, object, k));
    clip.camera.push_back(spec.camera(k));
  }
  clip.path = path;
  return clip;
}

std::function<Similarity(int)> shakyCamera(unsigned seed, double shift, double degrees, double zoom,
                                           cv::Point2d panPerFrame) {
  auto jitter = std::make_shared<std::vector<cv::Vec4d>>();
  cv::RNG rng(seed);
  // 10000 jitter values are drawn once and shared by every copy of the function; k wraps modulo
  // 10000, so frame 10000 reuses frame 0's jitter but with more pan.
  for (int k = 0; k < 10000; ++k)
    jitter->push_back({rng.uniform(-shift, shift), rng.uniform(-shift, shift),
                       rng.uniform(-degrees, degrees), rng.uniform(-zoom, zoom)});
  return [jitter, panPerFrame](int k) {
    const cv::Vec4d& j = (*jitter)[static_cast<size_t>(k) % jitter->size()];
    // Degrees become radians, and the zoom jitter is added to a scale of 1.
    return Similarity{panPerFrame.x * k + j[0], panPerFrame.y * k + j[1],
                      j[2] * 3.14159265358979323846 / 180.0, 1.0 + j[3]};
  };
}

}  // namespace zv::test
