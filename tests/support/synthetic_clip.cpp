/*
 * Builds test videos of known motion with OpenCV. Random coarse noise is upscaled into smooth
 * textures, and renderFrame pastes a scaled and possibly turned object over a fixed background at
 * the spec's centre for frame k. The clip writers record each frame's true centre and scale beside
 * the written frames. Shake clips instead crop a larger scene at per-frame offsets inside a
 * 64-pixel margin, and shakeOverPan produces such offsets. All writers share openWriter's
 * Motion-JPEG writer and return an empty result when it cannot open.
 */
#include "support/synthetic_clip.h"

#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

namespace zv::test {

namespace {

cv::VideoWriter openWriter(const std::string& path, double fps, cv::Size size) {
  cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), fps, size, true);
  // Quality 100 is the highest JPEG quality, which keeps the frames read back close to the frames
  // as rendered.
  if (writer.isOpened()) writer.set(cv::VIDEOWRITER_PROP_QUALITY, 100);
  return writer;
}

}  // namespace

cv::Mat texture(cv::Size size, unsigned seed, int cell) {
  cv::RNG rng(seed);
  // Two extra cells per axis let the upscaled picture cover the requested size even when it is not
  // a multiple of cell. For example, width 320 with cell 12 gives 28 columns, or 336 pixels, which
  // are then cropped back to 320.
  cv::Mat small(size.height / cell + 2, size.width / cell + 2, CV_8UC3);
  rng.fill(small, cv::RNG::UNIFORM, 0, 256);
  cv::Mat big;
  cv::resize(small, big, cv::Size(small.cols * cell, small.rows * cell), 0, 0, cv::INTER_CUBIC);
  cv::GaussianBlur(big, big, cv::Size(3, 3), 0);
  // The clone gives the result its own continuous data rather than a view into big.
  return big(cv::Rect(0, 0, size.width, size.height)).clone();
}

cv::Mat landscape(cv::Size size, unsigned seed) {
  cv::RNG rng(seed);
  cv::Mat sum(size, CV_32FC3, cv::Scalar::all(0));
  // Each pair is a cell size and the amplitude of its noise. The amplitudes add up to 110, so
  // before any cubic overshoot the sum stays within about ±110, which the offset of 130 maps to
  // roughly 20..240; convertTo saturates anything beyond 0..255.
  const std::array<std::pair<int, double>, 6> octaves{
      {{64, 10.0}, {32, 10.0}, {16, 20.0}, {8, 30.0}, {4, 30.0}, {2, 10.0}}};
  for (const auto& [cell, amplitude] : octaves) {
    cv::Mat small(size.height / cell + 2, size.width / cell + 2, CV_32FC3);
    // One generator serves every octave, so each octave draws different values and the picture
    // depends only on seed and size.
    rng.fill(small, cv::RNG::UNIFORM, -1.0, 1.0);
    cv::Mat big;
    cv::resize(small, big, cv::Size(small.cols * cell, small.rows * cell), 0, 0, cv::INTER_CUBIC);
    sum += big(cv::Rect(0, 0, size.width, size.height)) * amplitude;
  }
  cv::Mat out;
  sum.convertTo(out, CV_8UC3, 1.0, 130.0);
  return out;
}

cv::Mat renderFrame(const ClipSpec& spec, const cv::Mat& background, const cv::Mat& object, int k) {
  cv::Mat frame = background.clone();
  const double s = spec.scale(k);
  // At least 2 pixels, so resize never gets a zero size; for example, objectSize 40 at scale 0.5
  // gives 20.
  const int side = std::max(2, static_cast<int>(std::lround(spec.objectSize * s)));
  cv::Mat scaled;
  // INTER_AREA averages the object texture, drawn at twice objectSize, down to side, for example
  // from 80 to 40 at scale 1.
  cv::resize(object, scaled, cv::Size(side, side), 0, 0, cv::INTER_AREA);
  const cv::Point2d c = spec.centre(k);
  const double angle = spec.angle(k);
  if (angle != 0.0) {
    // Turned about its centre and laid over the background, which shows
    // where the turned square leaves the corners of its box.
    cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(side / 2.0f, side / 2.0f), angle, 1.0);
    // The rotation is about the scaled object's own centre; adding the centre minus half a side to
    // the translation moves that centre onto c.
    turn.at<double>(0, 2) += c.x - side / 2.0;
    turn.at<double>(1, 2) += c.y - side / 2.0;
    cv::warpAffine(scaled, frame, turn, frame.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    return frame;
  }
  // For example, c.x 150.5 with side 40 gives 130.5, which lround takes to 131.
  const cv::Rect at(static_cast<int>(std::lround(c.x - side / 2.0)),
                    static_cast<int>(std::lround(c.y - side / 2.0)), side, side);
  // Clipping lets the object partly leave the frame, and the source rectangle is shifted by the
  // same amount. For example, at.y of -20 gives inside.y 0 and source row 20.
  const cv::Rect inside = at & cv::Rect(0, 0, frame.cols, frame.rows);
  if (inside.area() > 0)
    scaled(cv::Rect(inside.x - at.x, inside.y - at.y, inside.width, inside.height))
        .copyTo(frame(inside));
  return frame;
}

Clip writeSyntheticClip(const std::string& path, const ClipSpec& spec) {
  Clip clip;
  const cv::Size size(spec.width, spec.height);
  cv::VideoWriter writer = openWriter(path, spec.fps, size);
  if (!writer.isOpened()) return clip;
  cv::Mat background = texture(size, spec.seed, spec.textureCell);
  // The seed offset makes the object's texture differ from the background's.
  cv::Mat object = texture(cv::Size(spec.objectSize * 2, spec.objectSize * 2), spec.seed + 101,
                           spec.objectTextureCell);
  // A bright frame line makes the object stand out from the background.
  cv::rectangle(object, cv::Rect(0, 0, object.cols, object.rows), cv::Scalar(255, 255, 255), 4);
  for (int k = 0; k < spec.frames; ++k) {
    writer.write(renderFrame(spec, background, object, k));
    // The recorded centre is the spec's exact position, not the rounded one used for drawing.
    clip.centres.push_back(spec.centre(k));
    clip.scales.push_back(spec.scale(k));
  }
  clip.path = path;
  return clip;
}

Clip writeShakeClip(const std::string& path, const std::vector<cv::Point>& offsets, cv::Size size,
                    double fps, unsigned seed) {
  const int margin = 64;
  return writeShakeClip(path, offsets,
                        texture(cv::Size(size.width + 2 * margin, size.height + 2 * margin), seed),
                        size, fps);
}

Clip writeShakeClip(const std::string& path, const std::vector<cv::Point>& offsets,
                    const cv::Mat& scene, cv::Size size, double fps) {
  Clip clip;
  cv::VideoWriter writer = openWriter(path, fps, size);
  if (!writer.isOpened()) return clip;
  const int margin = 64;
  for (const cv::Point& o : offsets) {
    // Offset o moves the crop window by -o, so the picture content shifts by +o. Each offset must
    // stay within ±64 per axis for the window to lie inside the scene.
    writer.write(scene(cv::Rect(margin - o.x, margin - o.y, size.width, size.height)).clone());
    clip.centres.emplace_back(o.x, o.y);
    clip.scales.push_back(1.0);
  }
  clip.path = path;
  return clip;
}

std::vector<cv::Point> shakeOverPan(int frames, cv::Point2d panPerFrame, int amplitude,
                                    unsigned seed) {
  cv::RNG rng(seed);
  std::vector<cv::Point> offsets;
  for (int k = 0; k < frames; ++k) {
    // cv::RNG::uniform excludes its upper bound, so the +1 makes the shake range
    // -amplitude..amplitude inclusive.
    const cv::Point shake(rng.uniform(-amplitude, amplitude + 1),
                          rng.uniform(-amplitude, amplitude + 1));
    // The pan is rounded from k times the per-frame step rather than accumulated, so rounding
    // never drifts. For example, 0.3 per frame at k 5 gives lround(1.5) = 2.
    offsets.push_back(cv::Point(static_cast<int>(std::lround(k * panPerFrame.x)),
                                static_cast<int>(std::lround(k * panPerFrame.y))) +
                      shake);
  }
  return offsets;
}

std::string writeNumberedClip(const std::string& path, int frames, cv::Size size, double fps) {
  cv::VideoWriter writer = openWriter(path, fps, size);
  if (!writer.isOpened()) return "";
  for (int k = 0; k < frames; ++k) {
    // The text uses the opposite grey, 255 - k % 256, so the number stays readable on every fill.
    cv::Mat frame(size, CV_8UC3, cv::Scalar::all(k % 256));
    cv::putText(frame, std::to_string(k), {5, size.height / 2}, cv::FONT_HERSHEY_SIMPLEX, 1.0,
                cv::Scalar::all(255 - k % 256), 2);
    writer.write(frame);
  }
  return path;
}

ClipSpec topExitClip() {
  ClipSpec spec;
  spec.frames = 92;
  spec.textureCell = 12;
  spec.objectTextureCell = 24;
  // y starts at 125, reaches 5 at frame 46 and returns to 125 at frame 92, while x drifts right by
  // half a pixel per frame.
  spec.centre = [](int k) {
    return cv::Point2d(150 + 0.5 * k, 125 - 120 * std::sin(3.141592653589793 * k / 92));
  };
  return spec;
}

}  // namespace zv::test
