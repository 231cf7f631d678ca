#include "stabilization/camera_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace zv {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
const cv::Point2d kCentre(159.5, 119.5);

// Frame-to-frame motions that make the given path.
std::vector<Similarity> motionsOf(const std::vector<Similarity>& path) {
  std::vector<Similarity> motions{Similarity{}};
  for (size_t k = 1; k < path.size(); ++k)
    motions.push_back(similarityOf(
        similarityMatrix(path[k], kCentre) * similarityMatrix(path[k - 1], kCentre).inv(),
        kCentre));
  return motions;
}

std::vector<Similarity> panPath(int frames) {
  std::vector<Similarity> path;
  for (int k = 0; k < frames; ++k)
    path.push_back({1.5 * k, -0.5 * k, 0.05 * kDegree * k, std::exp(0.001 * k)});
  return path;
}

TEST(CameraPath, AccumulatesTheMotionsIntoThePath) {
  const std::vector<Similarity> path = panPath(50);
  const std::vector<Similarity> again = accumulatePath(motionsOf(path), kCentre);
  for (size_t k = 0; k < path.size(); ++k) {
    EXPECT_NEAR(again[k].dx, path[k].dx, 1e-9);
    EXPECT_NEAR(again[k].angle, path[k].angle, 1e-12);
    EXPECT_NEAR(again[k].scale, path[k].scale, 1e-12);
  }
}

TEST(CameraPath, APanAndZoomAreKeptWhole) {
  const std::vector<Similarity> path = panPath(80);
  for (const Similarity& c : pathCorrections(path, PathOptions{}, kCentre)) {
    EXPECT_NEAR(c.dx, 0.0, 1e-9);
    EXPECT_NEAR(c.dy, 0.0, 1e-9);
    EXPECT_NEAR(c.angle, 0.0, 1e-12);
    EXPECT_NEAR(c.scale, 1.0, 1e-12);
  }
}

TEST(CameraPath, TheShakeOnAPanIsRemoved) {
  std::vector<Similarity> path = panPath(300);
  std::vector<double> shake;
  cv::RNG rng(4);
  for (Similarity& s : path) {
    shake.push_back(rng.uniform(-3.0, 3.0));
    s.dx += shake.back();
  }
  const std::vector<Similarity> c = pathCorrections(path, PathOptions{}, kCentre);
  double squares = 0.0;
  for (size_t k = 0; k < path.size(); ++k) squares += std::pow(c[k].dx + shake[k], 2);
  EXPECT_LT(std::sqrt(squares / path.size()), 0.5);  // the shake was 1.7 px RMS
}

// A hand-held shake of a few frames' period, 30 pixels at most: the smooth
// path leaves a tenth of a pixel of it between two frames. (A window of equal
// weights let 0.35 pixels through.)
TEST(CameraPath, AFastLargeShakeIsTakenOutWhole) {
  std::vector<Similarity> path = panPath(300);
  std::vector<double> shake;
  for (int k = 0; k < 300; ++k) {
    shake.push_back(18 * std::sin(0.9 * k) + 12 * std::sin(2.3 * k + 0.5));
    path[k].dx += shake.back();
  }
  const std::vector<Similarity> c = pathCorrections(path, PathOptions{}, kCentre);
  double squares = 0.0;
  for (size_t k = 1; k < path.size(); ++k)
    squares += std::pow((c[k].dx + shake[k]) - (c[k - 1].dx + shake[k - 1]), 2);
  EXPECT_LT(std::sqrt(squares / (path.size() - 1)), 0.1);
}

// The same shake, looked at in the first and last second of the clip, where
// the window is cut off on one side: the picture does not drift there. (A line
// fitted under the one-sided bell moved it by 0.16 pixels a frame, up to 0.43.)
TEST(CameraPath, TheClipsEndsHoldStillUnderAFastLargeShake) {
  constexpr int kFrames = 300, kEnd = 30;
  std::vector<Similarity> path = panPath(kFrames);
  std::vector<double> shake;
  for (int k = 0; k < kFrames; ++k) {
    shake.push_back(18 * std::sin(0.9 * k) + 12 * std::sin(2.3 * k + 0.5));
    path[k].dx += shake.back();
  }
  const std::vector<Similarity> c = pathCorrections(path, PathOptions{}, kCentre);
  double squares = 0.0, largest = 0.0;
  for (int k = 1; k < kFrames; ++k) {
    if (k > kEnd && k < kFrames - kEnd) continue;
    const double step = (c[k].dx + shake[k]) - (c[k - 1].dx + shake[k - 1]);
    squares += step * step;
    largest = std::max(largest, std::abs(step));
  }
  EXPECT_LT(std::sqrt(squares / (2 * kEnd)), 0.1);
  EXPECT_LT(largest, 0.25);
}

TEST(CameraPath, AStillCameraHoldsTheFirstFrame) {
  PathOptions options;
  options.stillCamera = true;
  const std::vector<Similarity> path = panPath(40);
  const std::vector<Similarity> c = pathCorrections(path, options, kCentre);
  for (size_t k = 0; k < path.size(); ++k) {
    const cv::Matx33d held = similarityMatrix(c[k], kCentre) * similarityMatrix(path[k], kCentre);
    EXPECT_LT(cv::norm(held - cv::Matx33d::eye()), 1e-9) << k;
  }
}

TEST(CameraPath, CorrectionsStayWithinTheirLimitsAndZoomRotationCanBeLeftAlone) {
  PathOptions options;
  options.stillCamera = true;
  options.maxShiftX = 5;
  options.maxShiftY = 2;
  options.maxAngle = 1 * kDegree;
  options.maxZoom = 0.01;
  const std::vector<Similarity> c = pathCorrections(panPath(60), options, kCentre);
  EXPECT_DOUBLE_EQ(c.back().dx, -5.0);
  EXPECT_DOUBLE_EQ(c.back().dy, 2.0);
  EXPECT_NEAR(c.back().angle, -1 * kDegree, 1e-12);
  EXPECT_NEAR(c.back().scale, 1.0 / 1.01, 1e-12);
  options.correctZoomRotation = false;
  for (const Similarity& s : pathCorrections(panPath(60), options, kCentre)) {
    EXPECT_EQ(s.angle, 0.0);
    EXPECT_EQ(s.scale, 1.0);
  }
}

// The zoom is checked on real warps: a white frame warped with a black
// border must show no black pixel, and a little less zoom must show some.
TEST(CameraPath, TheBorderHidingZoomIsJustEnough) {
  const cv::Size frame(320, 240);
  const std::vector<Similarity> corrections{
      {6, -4, 0, 1}, {0, 0, 1.5 * kDegree, 0.98}, {-3, 2, -kDegree, 1.01}};
  const double zoom = borderHidingZoom(corrections, frame);
  EXPECT_GT(zoom, 1.0);
  const auto blackPixels = [&](double z) {
    int most = 0;
    for (const Similarity& c : corrections) {
      cv::Mat out;
      cv::warpAffine(cv::Mat(frame, CV_8U, cv::Scalar(255)), out, cv::Mat(frameWarp(c, z, kCentre)),
                     frame, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0));
      most = std::max(most, cv::countNonZero(out < 128));
    }
    return most;
  };
  EXPECT_EQ(blackPixels(zoom + 1e-6), 0);
  EXPECT_GT(blackPixels(zoom - 0.01), 0);
}

}  // namespace
}  // namespace zv
