/*
 * Measures how the picture moves from one frame to the next as a shift, rotation and scale about
 * the frame centre. startMotionTracker must run first: it builds the first frame's grey pyramid
 * and finds corners inside the measuring area. Each measureMotionStep then builds the new frame's
 * pyramid and follows the stored corners into it with pyramidal Lucas-Kanade flow. It drops the
 * corners that were lost, fits a RANSAC partial-affine transform and turns it into a Similarity.
 * The tracker's previous pyramid and features carry over to the next call, so each call depends on
 * the one before.
 */
#include "stabilization/similarity_motion.h"

#include <cmath>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

namespace zv {
namespace {

// buildOpticalFlowPyramid pads its levels for this window, so the pyramid and the flow call must
// both use this same size.
const cv::Size kFlowWindow{21, 21};

cv::Mat toGrey(const cv::Mat& image) {
  // A one-channel input comes back as a header sharing the caller's pixels, not as a copy.
  if (image.channels() == 1) return image;
  cv::Mat grey;
  cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
  return grey;
}

cv::Rect measuringArea(const MotionOptions& options, cv::Size frame) {
  const cv::Rect whole(0, 0, frame.width, frame.height);
  // A requested area is clipped to the frame, and a clip that is left empty falls back to the
  // whole frame; for example (600,0,100,100) on a 640x480 frame becomes (600,0,40,100).
  const cv::Rect area = options.area.area() > 0 ? options.area & whole : whole;
  return area.area() > 0 ? area : whole;
}

std::vector<cv::Point2f> detectFeatures(const cv::Mat& grey, const MotionOptions& options) {
  const cv::Rect area = measuringArea(options, grey.size());
  cv::Mat mask = cv::Mat::zeros(grey.size(), CV_8U);
  mask(area).setTo(255);
  std::vector<cv::Point2f> corners;
  cv::goodFeaturesToTrack(grey, corners, std::max(1, options.maxFeatures), options.quality,
                          std::max(1.0, options.minDistance), mask);
  return corners;
}

// Keeps the pairs the optical flow followed.
void keepFollowed(std::vector<cv::Point2f>& from, std::vector<cv::Point2f>& to,
                  const std::vector<unsigned char>& status) {
  size_t kept = 0;
  for (size_t i = 0; i < from.size(); ++i) {
    // The pairs are compacted in place with their order kept; status has one entry per element of
    // from.
    if (!status[i]) continue;
    from[kept] = from[i];
    to[kept] = to[i];
    ++kept;
  }
  from.resize(kept);
  to.resize(kept);
}

}  // namespace

cv::Matx33d similarityMatrix(const Similarity& s, cv::Point2d c) {
  const double a = s.scale * std::cos(s.angle);
  const double b = s.scale * std::sin(s.angle);
  // The translation column makes the centre land on centre plus (dx, dy); for example, c = (100,
  // 50), angle 0 and scale 2 give x' = 2x + dx - 100.
  return {a, -b, c.x + s.dx - (a * c.x - b * c.y),  //
          b, a,  c.y + s.dy - (b * c.x + a * c.y),  //
          0, 0,  1};
}

Similarity similarityOf(const cv::Matx33d& m, cv::Point2d c) {
  // For a pure similarity, m00 = m11 = a and m10 = -m01 = b, so averaging these pairs recovers a
  // and b exactly and drops any shear.
  const double a = 0.5 * (m(0, 0) + m(1, 1));
  const double b = 0.5 * (m(1, 0) - m(0, 1));
  Similarity s;
  s.scale = std::hypot(a, b);
  s.angle = std::atan2(b, a);
  s.dx = m(0, 0) * c.x + m(0, 1) * c.y + m(0, 2) - c.x;
  s.dy = m(1, 0) * c.x + m(1, 1) * c.y + m(1, 2) - c.y;
  return s;
}

SimilarityFit fitSimilarity(const std::vector<cv::Point2f>& from,
                            const std::vector<cv::Point2f>& to, cv::Point2d centre,
                            double threshold) {
  SimilarityFit fit;
  fit.inlierMask.assign(from.size(), 0);
  // On early return, found stays false, the motion is the identity and every mask entry is 0.
  if (from.size() < 3 || from.size() != to.size()) return fit;
  cv::Mat inliers;
  const cv::Mat m =
      cv::estimateAffinePartial2D(from, to, inliers, cv::RANSAC, threshold, 2000, 0.995, 20);
  if (m.empty()) return fit;
  fit.inliers = cv::countNonZero(inliers);
  if (fit.inliers < 3) return fit;
  for (size_t i = 0; i < from.size(); ++i) fit.inlierMask[i] = inliers.at<unsigned char>(int(i));
  const cv::Matx33d full(m.at<double>(0, 0), m.at<double>(0, 1), m.at<double>(0, 2),
                         m.at<double>(1, 0), m.at<double>(1, 1), m.at<double>(1, 2), 0, 0, 1);
  fit.motion = similarityOf(full, centre);
  fit.found = true;
  return fit;
}

FramePyramid buildFramePyramid(const cv::Mat& image, const MotionOptions& options) {
  FramePyramid p;
  p.grey = toGrey(image);
  cv::buildOpticalFlowPyramid(p.grey, p.levels, kFlowWindow, std::max(0, options.pyramidLevels),
                              false);
  return p;
}

void startMotionTracker(MotionTracker& tracker, const cv::Mat& frame) {
  tracker.previous = buildFramePyramid(frame, tracker.options);
  tracker.features = detectFeatures(tracker.previous.grey, tracker.options);
}

MotionStep measureMotionStep(MotionTracker& tracker, const cv::Mat& frame) {
  MotionStep step;
  FramePyramid next = buildFramePyramid(frame, tracker.options);
  // 1. Follow the features of the previous frame into this one.
  step.from = tracker.features;
  if (!step.from.empty()) {
    std::vector<unsigned char> status;
    std::vector<float> error;
    cv::calcOpticalFlowPyrLK(tracker.previous.levels, next.levels, step.from, step.to, status,
                             error, kFlowWindow, std::max(0, tracker.options.pyramidLevels));
    keepFollowed(step.from, step.to, status);
  }
  // 2. The robust fit: the picture's motion, features on moving objects left out.
  const cv::Point2d centre((frame.cols - 1) * 0.5, (frame.rows - 1) * 0.5);
  const SimilarityFit fit = fitSimilarity(step.from, step.to, centre, tracker.options.threshold);
  step.motion = fit.motion;
  step.found = fit.found;
  step.inlierMask = fit.inlierMask;
  // 3. The next step starts from the features that moved with the picture,
  //    topped up with fresh ones when too few are left or they left the area.
  const cv::Rect area = measuringArea(tracker.options, frame.size());
  tracker.features.clear();
  for (size_t i = 0; i < step.to.size(); ++i)
    if (step.inlierMask[i] && area.contains(cv::Point(step.to[i])))
      tracker.features.push_back(step.to[i]);
  tracker.previous = std::move(next);
  // With maxFeatures 150, keeping 74 features (148 < 150) replaces them all with a fresh detection
  // on the new frame, while keeping 75 features continues with them.
  if (static_cast<int>(tracker.features.size()) * 2 < tracker.options.maxFeatures)
    tracker.features = detectFeatures(tracker.previous.grey, tracker.options);
  return step;
}

}  // namespace zv
