/*
 * Runs the whole zoom and rotation stabilization on synthetic clips written to a temporary folder,
 * and measures what shake the result still shows by composing each frame's warp with the known
 * camera. It also checks that a key pressed in the scripted windows stops the measurement early,
 * that an unreadable file writes no video, how warpFrame fills uncovered borders for each
 * background, and how the options are read from the application state.
 */
#include "engine/zoom_rotation_stabilization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <opencv2/videoio.hpp>

#include "stabilization/motion_file.h"
#include "stages/plan_from_app.h"
#include "stages/window_observer.h"
#include "support/similarity_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Root mean square of the distance each of the four frame corners moves under every step; n counts
// four corners per matrix.
double cornerRms(const std::vector<cv::Matx33d>& steps, cv::Size size) {
  const cv::Point2d corners[] = {
      {0, 0}, {size.width - 1.0, 0}, {0, size.height - 1.0}, {size.width - 1.0, size.height - 1.0}};
  double squares = 0.0;
  int n = 0;
  for (const cv::Matx33d& m : steps)
    for (const cv::Point2d& p : corners) {
      const cv::Vec3d q = m * cv::Vec3d(p.x, p.y, 1.0);
      squares += std::pow(q[0] - p.x, 2) + std::pow(q[1] - p.y, 2);
      ++n;
    }
  return std::sqrt(squares / n);
}

// What the stabilized video still shows from frame to frame, beyond the pan
// that is meant to stay: the content of frame k stands at W_k M_k (M_k the
// true camera, W_k our warp); with the pan P_k taken out, the step from frame
// k - 1 to k should be the identity.
double residualRms(const ZoomRotationResult& r, const test::CameraClipSpec& spec,
                   cv::Point2d panPerFrame) {
  // The frame centre about which frameWarp and similarityMatrix turn and scale.
  const cv::Point2d c((spec.size.width - 1) * 0.5, (spec.size.height - 1) * 0.5);
  std::vector<cv::Matx33d> steps;
  cv::Matx33d previous;
  for (int k = 0; k < r.renderedFrames; ++k) {
    // The correction and the zoom of frame k as a 2 x 3 warp, extended below to 3 x 3 so it can be
    // composed with the camera matrices.
    const cv::Matx23d w = frameWarp(r.corrections[k], r.zoom, c);
    const cv::Matx33d warp(w(0, 0), w(0, 1), w(0, 2), w(1, 0), w(1, 1), w(1, 2), 0, 0, 1);
    const cv::Matx33d pan = similarityMatrix({panPerFrame.x * k, panPerFrame.y * k, 0, 1}, c);
    // Held = W_k M_k P_k^-1: where the content of frame k stands once the pan of frame k is taken
    // back out.
    const cv::Matx33d held = warp * similarityMatrix(spec.camera(k), c) * pan.inv();
    // The step between consecutive held positions; it is the identity when the warp cancels all
    // the shake, so its corner motion is the residual. Previous is assigned on frame 0 before this
    // first use on frame 1.
    if (k > 0) steps.push_back(held * previous.inv());
    previous = held;
  }
  return cornerRms(steps, spec.size);
}

struct StabilizedClip {
  test::TempDir dir;
  test::CameraClipSpec spec;
  ZoomRotationResult result;

  void stabilize(const ZoomRotationOptions& options, Windows* windows = nullptr) {
    // An empty path means the clip could not be written; the ASSERT ends only this helper, and the
    // caller's later checks then fail.
    ASSERT_FALSE(test::writeCameraClip(dir.file("clip.avi"), spec).path.empty());
    NullObserver nobody;
    std::unique_ptr<WindowObserver> shown;
    if (windows) shown = std::make_unique<WindowObserver>(*windows);
    // With scripted windows, the run shows its frames and reads keys through them; otherwise a
    // NullObserver receives the run.
    RunObserver& observer = shown ? static_cast<RunObserver&>(*shown) : nobody;
    result = stabilizeZoomRotation(dir.file("clip.avi"), dir.path(), options, 0,
                                   FieldOrder::kTopFirst, observer);
  }
};

TEST(ZoomRotationStabilization, TheShakeIsRemovedAndThePanKept) {
  StabilizedClip run;
  const cv::Point2d pan(0.8, -0.4);
  run.spec.frames = 150;
  run.spec.camera = test::shakyCamera(21, 3.0, 2.0, 0.03, pan);
  run.stabilize(ZoomRotationOptions{});
  ASSERT_EQ(run.result.renderedFrames, 150);
  // The clip left as it is: 150 default corrections and a zoom of 1.0 measured by the same
  // residual.
  const double before = residualRms(
      ZoomRotationResult{0, 150, false, {}, std::vector<Similarity>(150), 1.0}, run.spec, pan);
  const double after = residualRms(run.result, run.spec, pan);
  EXPECT_GT(before, 3.0) << "the clip shakes";
  EXPECT_LT(after, 0.3);
  // The video and the motion file are there, one frame and one record per frame.
  cv::VideoCapture video(run.dir.file("result_zv.avi"));
  EXPECT_EQ(static_cast<int>(video.get(cv::CAP_PROP_FRAME_COUNT)), 150);
  EXPECT_EQ(static_cast<int>(video.get(cv::CAP_PROP_FRAME_WIDTH)), 320);
  EXPECT_EQ(readMotionFile(run.dir.file("result_zv.txt")).motions.size(), 150u);
}

TEST(ZoomRotationStabilization, AStillClipStaysStillAndAnObjectCrossingItDoesNotPull) {
  StabilizedClip run;
  run.spec.frames = 60;
  run.spec.objectSide = 90;
  run.spec.objectCentre = [](int k) { return cv::Point2d(40 + 4 * k, 110); };
  run.stabilize(ZoomRotationOptions{});
  ASSERT_EQ(run.result.renderedFrames, 60);
  EXPECT_LT(residualRms(run.result, run.spec, {}), 0.05);
}

TEST(ZoomRotationStabilization, AKeyEndsTheMeasurementAndTheFramesSoFarAreRendered) {
  StabilizedClip run;
  run.spec.frames = 40;
  ScriptedWindows windows;
  // Eleven idle passes, then 'q'; the key arrives on the twelfth pass, so 12 frames are measured
  // and then rendered.
  windows.idle(11);
  windows.key('q');
  run.stabilize(ZoomRotationOptions{}, &windows);
  EXPECT_TRUE(run.result.endedByKey);
  EXPECT_EQ(run.result.measuredFrames, 12);
  EXPECT_EQ(run.result.renderedFrames, 12);
  EXPECT_FALSE(windows.lastShown("video").empty());
  cv::VideoCapture video(run.dir.file("result_zv.avi"));
  EXPECT_EQ(static_cast<int>(video.get(cv::CAP_PROP_FRAME_COUNT)), 12);
}

TEST(ZoomRotationStabilization, AnUnreadableVideoGivesNothing) {
  test::TempDir dir;
  // A file of plain text with a video name, which the stabilization must fail to open.
  dir.touch("broken.avi", "not a video");
  NullObserver nobody;
  const ZoomRotationResult r = stabilizeZoomRotation(dir.file("broken.avi"), dir.path(), {}, 0,
                                                     FieldOrder::kTopFirst, nobody);
  EXPECT_EQ(r.measuredFrames, 0);
  EXPECT_FALSE(dir.exists("result_zv.avi"));
}

// The border a shift uncovers, for each background: a 6 x 4 frame shifted
// right by two pixels.
TEST(WarpFrame, FillsTheUncoveredBorderByTheBackground) {
  cv::Mat frame(4, 6, CV_8UC3);
  for (int x = 0; x < 6; ++x) frame.col(x).setTo(cv::Scalar::all(10 + 20 * x));
  // Moves the content two pixels right, leaving output columns 0 and 1 with no source in the
  // frame.
  const cv::Matx23d shift(1, 0, 2, 0, 1, 0);
  struct Case {
    int background;
    int column0, column1;  // grey of the two uncovered columns
  };
  // The expected greys of the two uncovered columns: background 0 gives 0 and 0, 1 gives 255 and
  // 255, 2 gives 10 and 30, and 3 gives 30 and 10, taken from the frame's first two columns of 10
  // and 30.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 255, 255}, Case{2, 10, 30}, Case{3, 30, 10}}) {
    const cv::Mat out = warpFrame(frame, shift, c.background);
    EXPECT_EQ(out.at<cv::Vec3b>(1, 0)[0], c.column0) << c.background;
    EXPECT_EQ(out.at<cv::Vec3b>(1, 1)[0], c.column1) << c.background;
    // Output column 2 takes input column 0 (grey 10), and column 5 takes input column 3 (10 + 20 *
    // 3 = 70).
    EXPECT_EQ(out.at<cv::Vec3b>(1, 2)[0], 10) << c.background;  // the frame moved on
    EXPECT_EQ(out.at<cv::Vec3b>(1, 5)[0], 70) << c.background;
  }
}

TEST(ZoomRotationOptions, ComeFromThePanelRowsAndTheStartSwitches) {
  AppState app;
  app.input.FrameWidth = 640;
  app.input.FrameHeight = 480;
  app.panels.StabParam5 = 150;
  app.panels.StabParam6 = 5;
  app.panels.StabParam7 = 3;
  app.panels.StabParam9 = 2.5f;
  app.panels.StabParam10 = 30;
  app.panels.StabParam11 = 9;
  // The click rectangle is given by two corners, (100, 50) and (300, 250), which become the 200 x
  // 200 measuring area checked below.
  app.interaction.ClickRect = {100, 50, 300, 250};
  app.interaction.ClickRectState = 2;
  app.options.StabSwitch4 = 2;
  app.options.StabSwitch5 = 1;
  app.options.ScriptBackground = kBackgroundMirrored;
  const ZoomRotationOptions o = zoomRotationOptions(planFromApp(app));
  EXPECT_EQ(o.motion.maxFeatures, 150);
  EXPECT_EQ(o.motion.minDistance, 9);
  EXPECT_EQ(o.motion.area, cv::Rect(100, 50, 200, 200));
  EXPECT_EQ(o.path.radius, 30);
  // 32 and 24 are five hundredths of the 640 x 480 frame.
  EXPECT_DOUBLE_EQ(o.path.maxShiftX, 32.0);
  EXPECT_DOUBLE_EQ(o.path.maxShiftY, 24.0);
  EXPECT_DOUBLE_EQ(o.path.maxZoom, 0.03);
  EXPECT_NEAR(o.path.maxAngle, 2.5 * kDegree, 1e-9);
  EXPECT_FALSE(o.path.stillCamera);
  EXPECT_FALSE(o.path.correctZoomRotation);
  EXPECT_TRUE(o.zoomToHideBorders);
  EXPECT_EQ(o.background, 3);
  // Setting StabParam12 to 1 gives an empty rectangle, which stands for the whole frame.
  app.panels.StabParam12 = 1;  // the whole frame
  EXPECT_EQ(zoomRotationOptions(planFromApp(app)).motion.area, cv::Rect());
}

}  // namespace
}  // namespace zv
