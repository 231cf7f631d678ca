// Motion of the picture from one frame to the next as a similarity: a shift,
// a rotation and a scale about the frame centre. Corner features spread over
// the measuring area are followed with pyramidal optical flow, and a robust
// fit keeps the features that move with the picture, so an object crossing a
// still scene does not pull the measured motion.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace zv {

// x' = c + scale * R(angle) * (x - c) + (dx, dy), c the frame centre.
struct Similarity {
  double dx = 0.0;
  double dy = 0.0;
  double angle = 0.0;  // radians, positive turns x towards y (clockwise on screen)
  double scale = 1.0;
};

cv::Matx33d similarityMatrix(const Similarity& s, cv::Point2d centre);
// The similarity part of a matrix (its shear, if any, is dropped).
Similarity similarityOf(const cv::Matx33d& m, cv::Point2d centre);

struct SimilarityFit {
  Similarity motion;
  int inliers = 0;
  std::vector<unsigned char> inlierMask;  // per point pair
  bool found = false;                     // too few consistent pairs: identity
};

// Robust fit of `to` = S(`from`); pairs further than `threshold` pixels from
// the consensus are outliers. Needs at least three consistent pairs.
SimilarityFit fitSimilarity(const std::vector<cv::Point2f>& from,
                            const std::vector<cv::Point2f>& to, cv::Point2d centre,
                            double threshold = 1.0);

struct MotionOptions {
  int maxFeatures = 150;
  double minDistance = 9.0;  // between two features, pixels
  int pyramidLevels = 3;
  cv::Rect area;  // where features are taken; empty for the whole frame
  double quality = 0.01;
  double threshold = 0.5;  // outlier distance of the fit, pixels
};

// One frame's image pyramid, built once and used as the later frame of one
// step and the earlier frame of the next.
struct FramePyramid {
  cv::Mat grey;
  std::vector<cv::Mat> levels;
};

FramePyramid buildFramePyramid(const cv::Mat& bgrOrGrey, const MotionOptions& options);

// The follower keeps the features that moved with the picture and looks for
// new ones only when fewer than half of `maxFeatures` are left.
struct MotionTracker {
  MotionOptions options;
  FramePyramid previous;
  std::vector<cv::Point2f> features;  // on the previous frame
};

struct MotionStep {
  Similarity motion;  // previous frame -> this frame
  bool found = false;
  std::vector<cv::Point2f> from, to;  // the followed features
  std::vector<unsigned char> inlierMask;
};

// Starts on the first frame; every later frame gives one step.
void startMotionTracker(MotionTracker& tracker, const cv::Mat& frame);
MotionStep measureMotionStep(MotionTracker& tracker, const cv::Mat& frame);

}  // namespace zv
