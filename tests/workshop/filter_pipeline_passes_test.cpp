// The whole pass of the pipeline: slots of both pages in the user's order,
// each on its own rectangle and skippable, the stores that last from pass to
// pass, and the steps after the loop (cryptography, side panel, relief view),
// each compared with the slot functions and stages called by hand.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "workshop/filter_pipeline.h"

namespace zv {
namespace {

cv::Mat randomPicture(cv::Size size, int seed) {
  cv::Mat m(size, CV_8UC3);
  cv::RNG rng(seed);
  rng.fill(m, cv::RNG::UNIFORM, 0, 256);
  return m;
}

PipelineSettings settingsFor(cv::Size size) {
  PipelineSettings s;
  for (FilterSlot& slot : s.slotTable) {
    slot.regionRight = size.width;
    slot.regionBottom = size.height;
  }
  return s;
}

cv::Mat resized(const cv::Mat& frame) {
  cv::Mat out;
  cv::resize(frame, out, {kOutputWidth, kOutputHeight}, 0, 0, cv::INTER_LINEAR);
  return out;
}

void setOrder(PipelineSettings& s, int slot, int order) {
  // Keep the orders a permutation: the slot that held `order` takes the old one.
  for (FilterSlot& other : s.slotTable)
    if (other.order == order) other.order = s.slotTable[slot - 1].order;
  s.slotTable[slot - 1].order = order;
}

// Gain (slot 27) on the left half, then brightness (slot 3), then the
// brightness inversion (slot 21) on a band, in that order, against the
// functions called by hand; and the page-2 slots skipped on the frame.
TEST(FilterPipelinePass, BothPagesRunInTheUsersOrderOnTheirOwnRectangles) {
  const cv::Size size(64, 48);
  const cv::Mat original = randomPicture(size, 1);
  PipelineSettings s = settingsFor(size);
  s.slotTable[kSlotGain - 1].level = 150;
  s.slotTable[kSlotGain - 1].regionRight = 32;
  s.slotTable[kSlotBrightness - 1].level = 300;
  s.slotTable[kSlotBrightnessInvert - 1].level = 1;
  s.slotTable[kSlotBrightnessInvert - 1].regionTop = 10;
  s.slotTable[kSlotBrightnessInvert - 1].regionBottom = 20;
  setOrder(s, kSlotGain, 1);
  setOrder(s, kSlotBrightness, 2);
  setOrder(s, kSlotBrightnessInvert, 3);

  cv::Mat expected = original.clone();
  gain(expected, {0, 0, 32, 48}, 150, false);
  brightness(expected, {0, 0, 64, 48}, 300);
  brightnessInvert(expected, {0, 10, 64, 10}, 1);
  cv::Mat image = original.clone();
  const PipelineResult r = applyFilterPipeline(image, s);
  EXPECT_EQ(cv::norm(image, expected, cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(r.picture, resized(expected), cv::NORM_INF), 0.0);

  // The other order gives another picture: inversion before the gain.
  setOrder(s, kSlotBrightnessInvert, 1);
  cv::Mat reordered = original.clone();
  applyFilterPipeline(reordered, s);
  EXPECT_GT(cv::norm(reordered, expected, cv::NORM_INF), 0.0);

  s.skipped[kSlotGain] = s.skipped[kSlotBrightnessInvert] = true;
  cv::Mat skipped = original.clone();
  applyFilterPipeline(skipped, s);
  cv::Mat onlyBrightness = original.clone();
  brightness(onlyBrightness, {0, 0, 64, 48}, 300);
  EXPECT_EQ(cv::norm(skipped, onlyBrightness, cv::NORM_INF), 0.0);
}

// The page-2 filters that change any random picture do so through the
// pipeline (22, 23 and 35 need earlier passes, 36 its curves; they have tests
// of their own).
TEST(FilterPipelinePass, EverySecondPageFilterChangesThePicture) {
  const cv::Size size(64, 48);
  const cv::Mat original = randomPicture(size, 2);
  struct Case {
    int slot, level;
  };
  for (const Case c :
       {Case{21, 1}, Case{25, 1}, Case{26, 3}, Case{27, 300}, Case{28, 300}, Case{29, 300},
        Case{30, 300}, Case{31, 40}, Case{34, 3}, Case{37, 1}, Case{38, 1}}) {
    PipelineSettings s = settingsFor(size);
    s.slotTable[c.slot - 1].level = c.level;
    s.graphCurves[0] = true;
    cv::Mat image = original.clone();
    applyFilterPipeline(image, s);
    EXPECT_GT(cv::norm(image, original, cv::NORM_INF), 0.0) << "slot " << c.slot;
  }
  // Slot 39 has a switch of its own; its level is the focus, slot 40's the radius.
  PipelineSettings s = settingsFor(size);
  s.slotTable[kSlotLensWarp - 1].level = 100;
  s.slotTable[kSlotLensRadius - 1].level = 24;
  cv::Mat image = original.clone();
  applyFilterPipeline(image, s);
  EXPECT_EQ(cv::norm(image, original, cv::NORM_INF), 0.0);
  s.lensOn = true;
  applyFilterPipeline(image, s);
  cv::Mat expected = original.clone();
  lensWarp(expected, {0, 0, 64, 48}, {100, 24, false, false});
  EXPECT_EQ(cv::norm(image, expected, cv::NORM_INF), 0.0);
}

// Slot 35's collection lasts from pass to pass in the stores: a bright pixel
// of the first frame still shows on a dark second frame.
TEST(FilterPipelinePass, StoresKeepTheCollectionBetweenPasses) {
  const cv::Size size(8, 6);
  PipelineSettings s = settingsFor(size);
  s.slotTable[kSlotThresholdCollect - 1].level = 200;
  PipelineStores stores;
  cv::Mat first(size, CV_8UC3, cv::Scalar(10, 10, 10));
  first.at<cv::Vec3b>(2, 3) = {250, 250, 250};
  applyFilterPipeline(first, s, stores);
  cv::Mat second(size, CV_8UC3, cv::Scalar(20, 20, 20));
  applyFilterPipeline(second, s, stores);
  EXPECT_EQ(second.at<cv::Vec3b>(2, 3), cv::Vec3b(250, 250, 250));
  EXPECT_EQ(second.at<cv::Vec3b>(0, 0), cv::Vec3b(20, 20, 20));
  // Without stores of its own the pass forgets.
  cv::Mat alone(size, CV_8UC3, cv::Scalar(20, 20, 20));
  applyFilterPipeline(alone, s);
  EXPECT_EQ(alone.at<cv::Vec3b>(2, 3), cv::Vec3b(20, 20, 20));
}

// Slot 23 merges the frames it is given; frames of another size than the
// frame (a damaged file) are not read.
TEST(FilterPipelinePass, FrameTrailTakesOnlyFramesOfTheFrameSize) {
  const cv::Size size(16, 12);
  PipelineSettings s = settingsFor(size);
  s.slotTable[kSlotFrameTrail - 1].level = 3;
  s.trailRule.rule = 6;  // always
  s.trailFade = false;
  const cv::Mat current(size, CV_8UC3, cv::Scalar(10, 10, 10));
  const cv::Mat earlier(size, CV_8UC3, cv::Scalar(90, 90, 90));
  s.trailFrames = {current, earlier, cv::Mat(4, 4, CV_8UC3, cv::Scalar(200, 0, 0))};
  cv::Mat image = current.clone();
  applyFilterPipeline(image, s);
  EXPECT_EQ(image.at<cv::Vec3b>(5, 5), cv::Vec3b(90, 90, 90));
  s.trailFrames = {cv::Mat(4, 4, CV_8UC3, cv::Scalar(200, 0, 0)), earlier};
  image = current.clone();
  applyFilterPipeline(image, s);
  EXPECT_EQ(image.at<cv::Vec3b>(5, 5), cv::Vec3b(10, 10, 10));
}

// After the loop: the cryptography step on the 640 x 512 output (held back by
// its skip flag), then the side panel, then the relief view.
TEST(FilterPipelinePass, AfterTheLoopCryptographySidePanelAndRelief) {
  const cv::Size size(80, 64);
  const cv::Mat original = randomPicture(size, 3);
  PipelineSettings s = settingsFor(size);
  s.slotTable[kSlotCryptography - 1].level = kCryptLineScramble;
  cv::Mat image = original.clone();
  PipelineResult r = applyFilterPipeline(image, s);
  cv::Mat scrambled = resized(original);
  applyCryptography(scrambled, kCryptLineScramble, s.crypt);
  EXPECT_EQ(cv::norm(r.output, scrambled, cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(r.picture, scrambled, cv::NORM_INF), 0.0);

  s.skipped[kSlotCryptography] = true;
  image = original.clone();
  r = applyFilterPipeline(image, s);
  EXPECT_EQ(cv::norm(r.picture, resized(original), cv::NORM_INF), 0.0);

  s.skipped[kSlotCryptography] = false;
  s.statsPanelOn = true;
  s.statsPanelBitmap = cv::Mat(498, 280, CV_8UC3, cv::Scalar(200, 180, 160));
  s.graphCurves[2] = true;
  image = original.clone();
  r = applyFilterPipeline(image, s);
  const cv::Mat panel = statisticsSidePanel(scrambled, s.statsPanelBitmap, s.graphCurves);
  ASSERT_EQ(r.picture.size(), cv::Size(920, 512));
  EXPECT_EQ(cv::norm(r.picture, panel, cv::NORM_INF), 0.0);

  s.relief.mode = kReliefGapFilling;
  s.relief.height = 120;
  s.relief.angle = 30;
  s.relief.tilt = 60;
  image = original.clone();
  r = applyFilterPipeline(image, s);
  const cv::Mat relief = renderRelief(panel, s.relief);
  ASSERT_EQ(r.picture.size(), relief.size());
  EXPECT_EQ(cv::norm(r.picture, relief, cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(r.output, scrambled, cv::NORM_INF), 0.0);
}

}  // namespace
}  // namespace zv
