// The effect box of a threshold run grows and shrinks with the object: a red
// object that grows from 24 to 64 pixels and back keeps the mosaic over all
// of it, where the box of the start size left its rim bare, and the mosaic
// does not spread far past it when it shrinks again.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "effects/effect_box.h"
#include "engine/run_engine.h"
#include "media/track_file.h"
#include "support/clip_input.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"

namespace zv {
namespace {

const cv::Size kFrame(320, 240);
constexpr int kFrames = 41;
constexpr int kCell = 6;

// The object's side: 24 pixels, 64 at frame 20, 24 again at the end.
int side(int k) {
  return 24 + 2 * std::min(k, kFrames - 1 - k);
}

cv::Rect truePlace(int k) {
  return {160 - side(k) / 2, 120 - side(k) / 2, side(k), side(k)};
}

cv::Mat checker(cv::Size size, int square, cv::Scalar a, cv::Scalar b) {
  cv::Mat m(size, CV_8UC3, a);
  for (int y = 0; y < size.height; y += square)
    for (int x = (y / square % 2) * square; x < size.width; x += 2 * square)
      m(cv::Rect(x, y, square, square) & cv::Rect({}, size)).setTo(b);
  return m;
}

std::string writeGrowingObjectClip(const std::string& path) {
  cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, kFrame);
  if (!writer.isOpened()) return "";
  const cv::Mat ground = checker(kFrame, 3, cv::Scalar::all(60), cv::Scalar::all(190));
  for (int k = 0; k < kFrames; ++k) {
    cv::Mat frame = ground.clone();
    const cv::Rect r = truePlace(k);
    checker(r.size(), 2, {70, 70, 255}, {0, 0, 160}).copyTo(frame(r));
    writer.write(frame);
  }
  return path;
}

RunPlan growingObjectPlan(const std::string& clip, const std::string& dir) {
  RunPlan p;
  p.input = test::clipInput(clip, dir, kFrames, kFrame);
  p.mode = kThresholdTracking;
  p.tracker.kind = TrackerKind::kThreshold;
  p.tracker.colorBox = {150, 0, 0, 256, 110, 110};
  const cv::Point start = (truePlace(0).tl() + truePlace(0).br()) / 2;
  p.object.startPoint = p.object.reportedPoint = start;
  p.object.previousPoint = p.object.previousReportedPoint = start;
  p.object.targetPoint = {kFrame.width / 2, kFrame.height / 2};
  p.effects.mosaic = true;
  p.effects.mosaicCell = kCell;
  p.effects.pointBox = {side(0) + 6, side(0) + 6};
  return p;
}

// The mosaic changed the area: its cells, each of one colour, differ from
// the fine checkerboard under them by half its contrast on average; the
// compression alone changes a few grey levels.
bool covered(const cv::Mat& mosaic, const cv::Mat& clip, cv::Rect area) {
  cv::Mat difference;
  cv::absdiff(mosaic(area), clip(area), difference);
  const cv::Scalar m = cv::mean(difference);
  return m[0] + m[1] + m[2] > 60.0;
}

TEST(EffectBoxFollow, TheThresholdRunsMosaicCoversAnObjectThatGrowsAndShrinks) {
  test::TempDir dir;
  const std::string clip = writeGrowingObjectClip(dir.file("grow.avi"));
  ASSERT_FALSE(clip.empty());
  const RunPlan plan = growingObjectPlan(clip, dir.path());
  NullObserver observer;
  carryOutPlan(plan, observer);
  const std::vector<cv::Mat> source = test::readVideo(clip);
  const std::vector<cv::Mat> mosaic = test::readVideo(dir.file("mosaik.avi"));
  ASSERT_EQ(mosaic.size(), static_cast<size_t>(kFrames));
  for (int k = 0; k < kFrames; ++k) {
    const cv::Rect object = truePlace(k);
    // Each of the object's four corner squares is under the mosaic.
    for (const cv::Point corner :
         {object.tl(), cv::Point(object.br().x - 8, object.y),
          cv::Point(object.x, object.br().y - 8), object.br() - cv::Point(8, 8)})
      EXPECT_TRUE(covered(mosaic[k], source[k], cv::Rect(corner, cv::Size(8, 8))))
          << "frame " << k << " corner " << corner;
    // Well beyond the object the background keeps its texture.
    const cv::Rect beyond(object.x - 24, object.y, 10, object.height);
    EXPECT_FALSE(covered(mosaic[k], source[k], beyond)) << "frame " << k;
  }
  // The control: the box of the start size holds no corner of the grown object.
  const cv::Rect startBox = pointBoxWindow({160, 120}, plan.effects.pointBox);
  EXPECT_FALSE(startBox.contains(truePlace(20).tl()));
}

// The threshold run measures the object's height against the set-up
// picture's for the overlay; track.csv says so in its scale column.
TEST(EffectBoxFollow, TheTrackReportGivesTheThresholdRunsMeasuredScale) {
  test::TempDir dir;
  const std::string clip = writeGrowingObjectClip(dir.file("grow.avi"));
  ASSERT_FALSE(clip.empty());
  RunPlan plan = growingObjectPlan(clip, dir.path());
  plan.effects.mosaic = false;
  plan.overlay.on = true;
  plan.overlay.imageSize = {40.0f, 30.0f};
  plan.tracker.referenceHeight = static_cast<float>(side(0));
  NullObserver observer;
  carryOutPlan(plan, observer);
  std::string error;
  const auto rows = readTrackFile(dir.file("track.csv"), error);
  ASSERT_TRUE(rows) << error;
  ASSERT_EQ(rows->size(), static_cast<size_t>(kFrames));
  int found = 0;
  for (const TrackRow& row : *rows) {
    // A lost frame measures nothing.
    if (row.state != TrackState::kFound) {
      EXPECT_FALSE(row.scale) << row.frame;
      continue;
    }
    ++found;
    ASSERT_TRUE(row.scale) << row.frame;
    // A pixel of the compressed edge either way.
    EXPECT_NEAR(*row.scale, side(row.frame) / 24.0, 1.5 / 24.0) << row.frame;
    EXPECT_FALSE(row.angleDegrees) << "a centroid measures no turn";
  }
  EXPECT_GE(found, kFrames - 2);
}

}  // namespace
}  // namespace zv
