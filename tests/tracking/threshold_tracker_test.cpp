// The centroid step of the threshold and edge trackers on masks with known
// objects: where the point is reported with and without the search limit,
// what a lost frame keeps and how the frame after it is measured.
#include "tracking/threshold_tracker.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace zv {
namespace {

// A 200 x 150 mask with one filled rectangle.
cv::Mat maskWith(cv::Rect object) {
  cv::Mat mask = cv::Mat::zeros(150, 200, CV_8UC1);
  if (!object.empty()) mask(object).setTo(255);
  return mask;
}

CentroidTrackOptions optionsWith(int searchLimitOn, cv::Rect clicked) {
  CentroidTrackOptions o;
  o.searchLimitOn = searchLimitOn;
  o.clicked = clicked;
  o.frameWidth = 200;
  o.frameHeight = 150;
  return o;
}

// The object (60, 40) 21 x 11 has its centroid at (70, 45).
const cv::Rect kObject(60, 40, 21, 11);

TEST(CentroidStep, ReportedPointPerAreaRule) {
  struct Case {
    const char* what;
    int searchLimitOn;
    cv::Rect clicked;
    int frameIndex;
    cv::Point previous;
    cv::Point reported;
  } cases[] = {
      {"no area: the centroid of the whole mask", 0, {}, 3, {50, 50}, {70, 45}},
      {"fixed area: the centroid in frame pixels", 0, {40, 30, 60, 30}, 3, {50, 50}, {70, 45}},
      {"moving area on frame 0: one pixel right of and below the centroid",
       1,
       {40, 30, 60, 30},
       0,
       {0, 0},
       {71, 46}},
      {"moving area around the previous point", 1, {0, 0, 60, 30}, 3, {72, 44}, {71, 46}},
      {"moving area clamped at the frame's right edge", 1, {0, 0, 180, 30}, 3, {150, 45}, {71, 46}},
  };
  for (const Case& c : cases) {
    CentroidTrackState s;
    s.frameIndex = c.frameIndex;
    s.reportedPoint = c.previous;
    centroidStep(maskWith(kObject), optionsWith(c.searchLimitOn, c.clicked), s);
    EXPECT_EQ(s.reportedPoint, c.reported) << c.what;
    EXPECT_EQ(s.previousReportedPoint, c.previous) << c.what;
    EXPECT_EQ(s.trackStatus, 0) << c.what;
  }
}

TEST(CentroidStep, AreaFollowsThePointAndStaysInsideTheFrame) {
  struct Case {
    cv::Point previous;
    cv::Size area;
    cv::Point corner;
  } cases[] = {
      {{100, 80}, {40, 20}, {80, 70}},
      {{10, 5}, {40, 20}, {0, 0}},         // negative corners become 0
      {{195, 145}, {40, 20}, {159, 129}},  // ends at FrameWidth - 1 and FrameHeight - 1
  };
  for (const Case& c : cases) {
    CentroidTrackState s;
    s.frameIndex = 1;
    s.reportedPoint = c.previous;
    centroidStep(maskWith({}), optionsWith(1, cv::Rect({5, 5}, c.area)), s);
    EXPECT_EQ(cv::Point(s.areaX, s.areaY), c.corner) << c.previous;
  }
}

TEST(CentroidStep, LostFrameKeepsThePointAndTheNextOneMeasuresTheWholeMask) {
  const CentroidTrackOptions o = optionsWith(1, {60, 30, 40, 30});
  CentroidTrackState s;
  s.frameIndex = 0;
  centroidStep(maskWith(kObject), o, s);
  ASSERT_EQ(s.reportedPoint, cv::Point(71, 46));

  // The object jumps far away from the area: nothing in the area, lost.
  const cv::Rect moved(150, 110, 11, 11);  // centroid (155, 115)
  s.frameIndex = 1;
  CentroidStepResult r = centroidStep(maskWith(moved), o, s);
  EXPECT_TRUE(r.empty);
  EXPECT_EQ(s.trackStatus, 5);
  EXPECT_EQ(s.reportedPoint, cv::Point(71, 46));

  // The next frame measures the whole mask and reports its centroid as it is.
  s.frameIndex = 2;
  r = centroidStep(maskWith(moved), o, s);
  EXPECT_EQ(r.measured, cv::Rect(0, 0, 200, 150));
  EXPECT_EQ(s.trackStatus, 0);
  EXPECT_EQ(s.reportedPoint, cv::Point(155, 115));

  // And then the area follows again from there.
  s.frameIndex = 3;
  r = centroidStep(maskWith(moved), o, s);
  EXPECT_EQ(r.measured, cv::Rect(135, 100, 40, 30) & cv::Rect(0, 0, 200, 150));
  EXPECT_EQ(s.reportedPoint, cv::Point(156, 116));
}

TEST(CentroidStep, FixedAreaKeepsItsPlace) {
  const CentroidTrackOptions o = optionsWith(0, {40, 30, 60, 30});
  CentroidTrackState s;
  s.frameIndex = 0;
  // Nothing inside the fixed area on the first frame: the point starts at
  // the area's centre, not at a corner of the frame.
  centroidStep(maskWith({150, 110, 11, 11}), o, s);
  EXPECT_EQ(s.trackStatus, 5);
  EXPECT_EQ(s.reportedPoint, cv::Point(70, 45));
  // A lost frame does not change the fixed area: the next frame measures it
  // again and reports in frame pixels.
  s.frameIndex = 1;
  centroidStep(maskWith({80, 50, 11, 9}), o, s);
  EXPECT_EQ(s.trackStatus, 0);
  EXPECT_EQ(s.reportedPoint, cv::Point(85, 54));
}

TEST(CentroidStep, FirstFrameWithoutObjectStartsAtTheFrameCentre) {
  CentroidTrackState s;
  s.frameIndex = 0;
  centroidStep(maskWith({}), optionsWith(0, {}), s);
  EXPECT_EQ(s.trackStatus, 5);
  EXPECT_EQ(s.reportedPoint, cv::Point(100, 75));
}

TEST(CentroidStep, OverlayRunsMeasureTheHeightAgainstTheReference) {
  CentroidTrackOptions o = optionsWith(0, {});
  o.overlayOn = 1;
  o.referenceHeight = 5.0f;
  CentroidTrackState s;
  centroidStep(maskWith(kObject), o, s);  // rows 40 to 50
  EXPECT_FLOAT_EQ(s.measuredZoom, 2.0f);
  EXPECT_EQ(maskHeight(maskWith({10, 10, 5, 1}), {0, 0, 200, 150}), 1);  // 0 becomes 1
  EXPECT_EQ(maskHeight(maskWith({}), {0, 0, 200, 150}), 1);
  EXPECT_EQ(maskHeight(maskWith(kObject), {0, 0, 200, 45}), 4);  // cut by the area
}

TEST(ThresholdMask, BoundsAreInclusiveAndPerChannel) {
  cv::Mat frame(1, 5, CV_8UC3);
  frame.at<cv::Vec3b>(0, 0) = {0, 0, 0};
  frame.at<cv::Vec3b>(0, 1) = {1, 0, 0};
  frame.at<cv::Vec3b>(0, 2) = {20, 40, 200};  // blue, green, red
  frame.at<cv::Vec3b>(0, 3) = {20, 40, 201};
  frame.at<cv::Vec3b>(0, 4) = {255, 255, 255};
  const cv::Mat black = thresholdMask(frame, ColorBox{});
  EXPECT_EQ(black.at<uchar>(0, 0), 255);  // the default box holds only black
  EXPECT_EQ(cv::countNonZero(black), 1);
  const cv::Mat reddish = thresholdMask(frame, ColorBox{150, 40, 20, 200, 60, 30});
  EXPECT_EQ(reddish.at<uchar>(0, 2), 255);
  EXPECT_EQ(cv::countNonZero(reddish), 1);
  const cv::Mat all = thresholdMask(frame, ColorBox{0, 0, 0, 256, 256, 256});
  EXPECT_EQ(cv::countNonZero(all), 5);
}

TEST(CentroidPreview, ShowsTheClickedAreaAndItsObjectHeight) {
  const CentroidPreview p = previewMask(maskWith(kObject), {50, 30, 40, 30});
  EXPECT_EQ(p.image.size(), cv::Size(40, 30));
  EXPECT_EQ(p.image.type(), CV_8UC3);
  EXPECT_FLOAT_EQ(p.referenceHeight, 10.0f);
  EXPECT_EQ(previewMask(maskWith(kObject), {}).image.size(), cv::Size(200, 150));
}

}  // namespace
}  // namespace zv
