#include "tracking/multi_point_setup.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace zv {
namespace {

// A white frame with a dark disc of 40 pixels across centred at (100, 80)
// and a dark square at the top-left corner.
cv::Mat frameWithObjects() {
  cv::Mat frame(160, 240, CV_8UC3, cv::Scalar::all(230));
  cv::circle(frame, {100, 80}, 20, cv::Scalar::all(20), cv::FILLED);
  frame(cv::Rect(2, 2, 10, 10)).setTo(cv::Scalar::all(20));
  return frame;
}

TEST(MultiPointSetup, PreviewMeasuresTheReferenceHeightWhereItSearches) {
  const cv::Mat frame = frameWithObjects();
  MultiPointPreviewOptions o;
  o.mask = {0, false, 100};
  // Whole frame: from the square's top row 2 to the disc's bottom row 100.
  EXPECT_EQ(previewMultiPoint(frame, o).referenceHeight, 98.0f);
  o.clicked = {60, 40, 80, 80};
  EXPECT_EQ(previewMultiPoint(frame, o).referenceHeight, 40.0f);
  o.clicked = {};
  o.circleOn = true;
  o.circleCentre = {100, 80};
  o.circleRadius = 30;
  const MultiPointPreview p = previewMultiPoint(frame, o);
  EXPECT_EQ(p.referenceHeight, 40.0f);
  EXPECT_EQ(p.image.at<uchar>(80, 130), 255);  // the circle drawn into the mask
  EXPECT_EQ(p.image.at<uchar>(80, 125), 0);
  // No object pixel at all: height 1.
  o.mask = {0, false, 5};
  EXPECT_EQ(previewMultiPoint(frame, o).referenceHeight, 1.0f);
}

TEST(MultiPointSetup, AbsoluteBrightnessStopsAt255) {
  struct Case {
    int variant, param1, expected;
    bool applied;
  };
  const Case cases[] = {
      {0, 300, 255, true}, {0, 1000, 255, true}, {0, 255, 255, false}, {1, 900, 900, false}};
  for (const Case& c : cases) {
    cv::Mat picture(120, 400, CV_8UC1, cv::Scalar(128));
    int param1 = c.param1;
    EXPECT_EQ(enforceBrightnessLimit(c.variant, param1, picture, 120.0f), c.applied);
    EXPECT_EQ(param1, c.expected);
    // The text sits in the bottom rows only when the limit applied.
    const int changed = cv::countNonZero(picture != 128);
    EXPECT_EQ(changed > 0, c.applied);
    EXPECT_EQ(cv::countNonZero(picture(cv::Rect(0, 0, 400, 95)) != 128), 0);
  }
}

TEST(MultiPointSetup, SearchAreaOfTheSlopeAndMassStep) {
  SlopeMassAreaInput in;
  in.frameWidth = 320;
  in.frameHeight = 240;
  in.clicked = {100, 80, 60, 40};
  in.lastPoint = {300, 20};
  in.frameIndex = 5;
  struct Case {
    const char* name;
    bool searchLimit, clicked, missing;
    cv::Rect expected;
  };
  const Case cases[] = {
      {"clicked, fixed", false, true, false, {100, 80, 60, 40}},
      {"clicked, moving, kept inside the frame", true, true, false, {259, 0, 60, 40}},
      {"nothing clicked", true, false, false, {0, 0, 319, 239}},
      {"points missing before", false, true, true, {0, 0, 319, 239}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlopeMassAreaInput i = in;
    i.searchLimitOn = c.searchLimit;
    if (!c.clicked) i.clicked = {};
    MultiPointState state;
    state.pointsMissing = c.missing;
    const SearchArea a = slopeMassSearchArea(i, state);
    EXPECT_FALSE(a.circle());
    EXPECT_EQ(a.box, c.expected);
    EXPECT_FALSE(state.pointsMissing);
  }
  in.frameIndex = 0;
  in.searchLimitOn = true;
  MultiPointState first;
  EXPECT_EQ(slopeMassSearchArea(in, first).box, in.clicked);  // the first frame: as clicked

  // The circle: as set, then following the object, then the largest one around the centre.
  in.circleOn = true;
  in.circleCentre = {50, 60};
  in.circleRadius = 25;
  in.largestRadius = largestSearchRadius(320, 240);
  EXPECT_EQ(in.largestRadius, 200);
  MultiPointState s;
  SearchArea a = slopeMassSearchArea(in, s);
  EXPECT_EQ(a.centre, cv::Point2f(50, 60));
  EXPECT_EQ(a.radius, 25);
  in.frameIndex = 1;
  a = slopeMassSearchArea(in, s);
  EXPECT_EQ(a.centre, cv::Point2f(300, 20));
  s.pointsMissing = true;
  a = slopeMassSearchArea(in, s);
  EXPECT_EQ(a.centre, cv::Point2f(159.5f, 119.5f));
  EXPECT_EQ(a.radius, 200);
  EXPECT_FALSE(s.pointsMissing);
}

}  // namespace
}  // namespace zv
