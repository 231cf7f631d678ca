/*
 * Three layers of the similarity motion are checked here: the 3 x 3 matrix of a shift, turn and
 * scale about the frame centre and its read-back, the fit of one similarity to feature pairs that
 * include outliers, and the tracker that measures each rendered frame's motion against the frame
 * before. Every matrix is built about kCentre, so the centre of a 320 x 240 frame moves only by
 * (dx, dy).
 */
#include "stabilization/similarity_motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/similarity_clip.h"

namespace zv {
namespace {

// Radians per degree; the angle of a Similarity is in radians, so 2 * kDegree is a turn of two
// degrees.
constexpr double kDegree = 3.14159265358979323846 / 180.0;
// The centre of a 320 x 240 frame in pixel coordinates: (320 - 1) / 2 and (240 - 1) / 2.
const cv::Point2d kCentre(159.5, 119.5);

// Builds the matrix about kCentre and uses only its top two rows, since a similarity leaves the
// third row as 0, 0, 1.
cv::Point2f apply(const Similarity& s, cv::Point2f p) {
  const cv::Matx33d m = similarityMatrix(s, kCentre);
  return {float(m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2)),
          float(m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2))};
}

// The largest displacement a motion gives a corner of the 320 x 240 frame.
double cornerShift(const Similarity& s) {
  // Zero is the start because a norm is never negative; the identity motion leaves the result at
  // zero.
  double most = 0.0;
  for (cv::Point2f p :
       {cv::Point2f(0, 0), cv::Point2f(319, 0), cv::Point2f(0, 239), cv::Point2f(319, 239)})
    most = std::max(most, double(cv::norm(apply(s, p) - p)));
  return most;
}

void expectSimilar(const Similarity& got, const Similarity& want, double shift, double angle,
                   double scale) {
  EXPECT_NEAR(got.dx, want.dx, shift);
  EXPECT_NEAR(got.dy, want.dy, shift);
  EXPECT_NEAR(got.angle, want.angle, angle);
  EXPECT_NEAR(got.scale, want.scale, scale);
}

TEST(SimilarityMatrix, TurnsAndScalesAboutTheCentreAndReadsBack) {
  // A shift of (3, -2), a two-degree turn and a 3 % zoom; because the turn and the scale act about
  // kCentre, the centre lands exactly at (162.5, 117.5).
  const Similarity s{3.0, -2.0, 2.0 * kDegree, 1.03};
  const cv::Point2f c = apply(s, cv::Point2f(kCentre));
  EXPECT_NEAR(c.x, kCentre.x + 3.0, 1e-4);  // the centre only shifts
  EXPECT_NEAR(c.y, kCentre.y - 2.0, 1e-4);
  expectSimilar(similarityOf(similarityMatrix(s, kCentre), kCentre), s, 1e-9, 1e-12, 1e-12);
}

// Feature pairs moved by a known similarity, a share of them moved otherwise
// (features on a moving object): the fit finds the picture's motion.
TEST(FitSimilarity, FindsTheKnownMotionDespiteOutliers) {
  struct Case {
    Similarity truth;
    double outlierShare;
  };
  const Case cases[] = {{{0, 0, 0, 1}, 0.0},
                        {{4.5, -3.25, 0, 1}, 0.3},
                        {{0, 0, 2 * kDegree, 1}, 0.3},
                        {{0, 0, 0, 0.97}, 0.3},
                        {{-2, 5, -1.5 * kDegree, 1.03}, 0.45}};
  for (const Case& c : cases) {
    // The same seed for every case, so each case fits the same 120 starting points.
    cv::RNG rng(3);
    std::vector<cv::Point2f> from, to;
    for (int i = 0; i < 120; ++i) {
      const cv::Point2f p(rng.uniform(0.f, 320.f), rng.uniform(0.f, 240.f));
      from.push_back(p);
      // The first pairs are outliers: for a share of 0.3, i < 36 marks 36 of the 120, leaving 84
      // inliers, which is 120 - ceil(36).
      const bool outlier = i < c.outlierShare * 120;
      // Outliers move by 15 to 21 pixels right and 9 up, a motion unrelated to the case's truth.
      to.push_back(outlier ? p + cv::Point2f(15.f + i % 7, -9.f) : apply(c.truth, p));
    }
    const SimilarityFit fit = fitSimilarity(from, to, kCentre);
    ASSERT_TRUE(fit.found);
    expectSimilar(fit.motion, c.truth, 1e-3, 1e-5, 1e-5);
    EXPECT_EQ(fit.inliers, 120 - int(std::ceil(c.outlierShare * 120)));
  }
}

TEST(FitSimilarity, TooFewPairsGiveNoMotion) {
  // Two pairs are too few for a fit; the motion must then equal a default Similarity exactly, with
  // zero tolerance.
  const SimilarityFit fit = fitSimilarity({{1, 1}, {5, 9}}, {{2, 1}, {6, 9}}, kCentre);
  EXPECT_FALSE(fit.found);
  expectSimilar(fit.motion, Similarity{}, 0, 0, 0);
}

// Frames of a known camera path, measured step by step.
TEST(MotionTracker, MeasuresEachFramesMotionOnRenderedFrames) {
  test::CameraClipSpec spec;
  spec.camera = test::shakyCamera(9, 3.0, 2.0, 0.03, {0.7, -0.3});
  const cv::Mat scene = test::cameraScene(spec);
  MotionTracker tracker;
  // The tracker takes its first features from frame 0, so it must be started before any step is
  // measured.
  startMotionTracker(tracker, test::renderCameraFrame(spec, scene, {}, 0));
  for (int k = 1; k < 20; ++k) {
    const MotionStep step = measureMotionStep(tracker, test::renderCameraFrame(spec, scene, {}, k));
    ASSERT_TRUE(step.found) << k;
    // The true step from frame k - 1 to k: undo the camera of frame k - 1, then apply that of
    // frame k.
    const cv::Matx33d truth = similarityMatrix(spec.camera(k), kCentre) *
                              similarityMatrix(spec.camera(k - 1), kCentre).inv();
    expectSimilar(step.motion, similarityOf(truth, kCentre), 0.1, 0.02 * kDegree, 3e-4);
  }
}

// An object crossing a still scene moves many features; the picture stays still.
TEST(MotionTracker, AMovingObjectDoesNotPullTheStillPicture) {
  test::CameraClipSpec spec;
  spec.objectSide = 90;
  // The object moves 6 pixels right on each frame while the scene behind it stays still.
  spec.objectCentre = [](int k) { return cv::Point2d(60 + 6 * k, 120); };
  const cv::Mat scene = test::cameraScene(spec);
  const cv::Mat object = test::cameraObject(spec);
  MotionTracker tracker;
  startMotionTracker(tracker, test::renderCameraFrame(spec, scene, object, 0));
  for (int k = 1; k < 30; ++k) {
    const MotionStep step =
        measureMotionStep(tracker, test::renderCameraFrame(spec, scene, object, k));
    ASSERT_TRUE(step.found);
    // Under a twentieth of a pixel at every corner, so neither the shift nor the turn nor the
    // scale follows the object.
    EXPECT_LT(cornerShift(step.motion), 0.05) << k;
  }
}

// Features come only from the measuring area: an area over the moving object
// measures the object instead.
TEST(MotionTracker, TakesItsFeaturesFromTheMeasuringArea) {
  test::CameraClipSpec spec;
  spec.objectSide = 100;
  spec.objectCentre = [](int k) { return cv::Point2d(150 + 2 * k, 120); };
  const cv::Mat scene = test::cameraScene(spec);
  const cv::Mat object = test::cameraObject(spec);
  MotionTracker tracker;
  // The area spans x 115 to 185 and y 85 to 155, inside the 100-pixel object centred at (150, 120)
  // on frame 0; the object moves 2 pixels right per frame, so the measured dx is about 2.
  tracker.options.area = cv::Rect(115, 85, 70, 70);
  startMotionTracker(tracker, test::renderCameraFrame(spec, scene, object, 0));
  const MotionStep step =
      measureMotionStep(tracker, test::renderCameraFrame(spec, scene, object, 1));
  ASSERT_TRUE(step.found);
  EXPECT_NEAR(step.motion.dx, 2.0, 0.05);
  for (const cv::Point2f& p : step.from) EXPECT_TRUE(cv::Rect(115, 85, 70, 70).contains(p));
}

}  // namespace
}  // namespace zv
