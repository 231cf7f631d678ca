#include "tracking/multi_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>

namespace zv {
namespace {

const cv::Point2f kMissing(-1, -1);

cv::Mat blank(cv::Size size = {160, 120}) {
  return cv::Mat(size, CV_8UC1, cv::Scalar(0));
}

// The upright rectangle of columns 40..99 and rows 30..69.
cv::Mat uprightRectangle() {
  cv::Mat mask = blank();
  mask(cv::Rect(40, 30, 60, 40)).setTo(255);
  return mask;
}

// A filled polygon with subpixel corners.
cv::Mat polygon(cv::Size size, const std::vector<cv::Point2f>& corners) {
  cv::Mat mask = blank(size);
  std::vector<cv::Point> fixed;
  for (const cv::Point2f& c : corners)
    fixed.emplace_back(std::lround(c.x * 16), std::lround(c.y * 16));
  cv::fillConvexPoly(mask, fixed, cv::Scalar(255), cv::LINE_8, 4);
  return mask;
}

// The direction at `degrees` counter-clockwise on screen (y grows downward).
cv::Point2f direction(double degrees) {
  const double a = degrees * CV_PI / 180.0;
  return {static_cast<float>(std::cos(a)), static_cast<float>(-std::sin(a))};
}

TEST(MultiPoint, UprightRectangle) {
  const cv::Mat mask = uprightRectangle();
  for (const SearchArea& area :
       {SearchArea{{0, 0, 159, 119}, {}, 0}, SearchArea{{30, 20, 80, 60}, {}, 0},
        SearchArea{{}, {70, 50}, 60}}) {
    SCOPED_TRACE(area.circle() ? "circle" : "rectangle");
    MultiPointState state;
    const SlopeMassStepResult r = slopeMassStep(mask, area, {}, 40.0f, false, state);
    EXPECT_EQ(r.points.top, cv::Point2f(40, 30));
    EXPECT_EQ(r.points.left, cv::Point2f(40, 30));
    EXPECT_EQ(r.points.bottom, cv::Point2f(40, 69));
    EXPECT_EQ(r.points.right, cv::Point2f(99, 30));
    const SlopeMass& m = r.measure;
    EXPECT_EQ(m.objectWidth, 59);
    EXPECT_EQ(m.objectHeight, 39);
    EXPECT_EQ(m.SlopeX, 0.0f);
    EXPECT_EQ(m.SlopeY, 1000.0f);
    EXPECT_EQ(m.Mass, 60.0f);  // objectWidth + 1: the whole top row
    ASSERT_TRUE(m.crossingFound);
    EXPECT_NEAR(m.axisCrossing.x, 40.0f, 1e-3);
    EXPECT_NEAR(m.axisCrossing.y, 30.0f, 1e-3);
    EXPECT_EQ(m.upperAxisPoint, cv::Point2f(69, 30));
    EXPECT_EQ(m.lowerAxisPoint, cv::Point2f(69, 69));
    EXPECT_EQ(m.objectPoint, cv::Point(69, 49));  // the middle of the vertical axis
    EXPECT_NEAR(m.MeasuredZoom, 39.0f / 40.0f, 1e-6);
    // With the default limits the crossing gives the row: the top row, flagged.
    EXPECT_TRUE(r.plausible);
    EXPECT_EQ(r.point, cv::Point(69, 30));
    EXPECT_FALSE(state.pointsMissing);
  }
}

// A bar tilted by 30 degrees crossed by a second bar at right angles: the
// ends of the first are the left and right points, those of the second the
// top and bottom points, so slope x is the tilt of the bar (tan 30) and
// slope y that of the cross bar (its inverse).
TEST(MultiPoint, TiltedBarsGiveTheirSlopes) {
  const cv::Size size(480, 480);
  for (double degrees : {30.0, -30.0, 27.0}) {
    const cv::Point2f u = direction(degrees), v = direction(degrees + 90);
    const double slopeX = -std::tan(degrees * CV_PI / 180.0);       // dy/dx of u
    const double slopeY = 1.0 / std::tan(degrees * CV_PI / 180.0);  // dy/dx of v
    for (const cv::Point2f c : {cv::Point2f(240, 240), cv::Point2f(236, 243)}) {
      SCOPED_TRACE(testing::Message() << degrees << " degrees around " << c);
      cv::Mat mask = blank(size);
      cv::line(mask, cv::Point(c - 200 * u), cv::Point(c + 200 * u), cv::Scalar(255), 1);
      cv::line(mask, cv::Point(c - 180 * v), cv::Point(c + 180 * v), cv::Scalar(255), 1);
      const ExtremePoints p = findExtremePoints(mask, {0, 0, size.width - 1, size.height - 1});
      const SlopeMass m = measureSlopesAndMass(mask, p, 1.0f);
      EXPECT_NEAR(m.SlopeX, slopeX, 0.02);
      EXPECT_NEAR(m.SlopeY, slopeY, 0.02);
      // The axis walk meets the cross bar at its ends; its middle is the crossing.
      EXPECT_LT(cv::norm(cv::Point2f(m.objectPoint) - c), 3.0);
      ASSERT_TRUE(m.crossingFound);
      EXPECT_LT(cv::norm(m.axisCrossing - c), 3.0);
      // Tilted this much the horizontal axis is not level: no crossing is used.
      EXPECT_FALSE(plausibleCrossing(m, {}));
    }
  }
}

TEST(MultiPoint, BarAt45DegreesIsNotLevel) {
  const cv::Point2f c(80, 60), u = direction(45), v = direction(135);
  const cv::Mat mask = polygon(
      {160, 120}, {c - 50 * u - 4 * v, c + 50 * u - 4 * v, c + 50 * u + 4 * v, c - 50 * u + 4 * v});
  MultiPointState state;
  const SlopeMassStepResult r =
      slopeMassStep(mask, {{0, 0, 159, 119}, {}, 0}, {}, 1.0f, false, state);
  EXPECT_NEAR(r.measure.SlopeX, -1.0, 0.15);
  EXPECT_FALSE(r.plausible);
}

// A disc growing from 40 to 48 pixels across: the zoom against the first
// frame's height follows the true scale.
TEST(MultiPoint, GrowingDiscZoom) {
  const auto disc = [](double diameter) {
    cv::Mat mask = blank({200, 200});
    cv::circle(mask, cv::Point(100 * 16 + 5, 100 * 16 + 3),
               static_cast<int>(std::lround(diameter * 8)), cv::Scalar(255), cv::FILLED, cv::LINE_8,
               4);
    return mask;
  };
  const cv::Rect whole(0, 0, 199, 199);
  const cv::Mat first = disc(40);
  const ExtremePoints p0 = findExtremePoints(first, whole);
  const float reference = p0.bottom.y - p0.top.y;
  for (int k = 0; k <= 16; ++k) {
    const double diameter = 40.0 + 0.5 * k;
    const cv::Mat mask = disc(diameter);
    const SlopeMass m = measureSlopesAndMass(mask, findExtremePoints(mask, whole), reference);
    EXPECT_NEAR(m.MeasuredZoom, diameter / 40.0, 0.03 * diameter / 40.0) << "diameter " << diameter;
  }
}

// What the measurement does with points that are not there.
TEST(MultiPoint, MissingPointsAndDegenerateObjects) {
  const cv::Rect whole(0, 0, 159, 119);
  MultiPointState state;
  // An empty first frame: nothing found, nothing held; the point falls back to the middle.
  SlopeMassStepResult r = slopeMassStep(blank(), {whole, {}, 0}, {}, 1.0f, false, state);
  EXPECT_TRUE(state.pointsMissing);
  EXPECT_EQ(r.points.top, kMissing);
  EXPECT_EQ(r.measure.SlopeX, 0.0f);
  EXPECT_FALSE(r.measure.crossingFound);
  EXPECT_FALSE(r.plausible);
  // A frame with the object sets the last points; an empty one then reuses them.
  state = {};
  slopeMassStep(uprightRectangle(), {whole, {}, 0}, {}, 1.0f, false, state);
  EXPECT_FALSE(state.pointsMissing);
  r = slopeMassStep(blank(), {whole, {}, 0}, {}, 1.0f, false, state);
  EXPECT_TRUE(state.pointsMissing);
  EXPECT_EQ(r.points.right, cv::Point2f(99, 30));
  EXPECT_EQ(r.measure.Mass, 0.0f);
  EXPECT_EQ(r.point, cv::Point(69, 30));  // no axis point: the middle of the left-right line

  struct Case {
    const char* name;
    cv::Rect object;
    float slopeX, slopeY;
    bool crossing;
  };
  const Case cases[] = {
      {"vertical line: no width", {50, 20, 1, 60}, 0, 0, false},
      {"horizontal line: no height", {20, 50, 60, 1}, 0, 0, false},
      {"single pixel", {70, 70, 1, 1}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cv::Mat mask = blank();
    mask(c.object).setTo(255);
    const SlopeMass m = measureSlopesAndMass(mask, findExtremePoints(mask, whole), 1.0f);
    EXPECT_EQ(m.SlopeX, c.slopeX);
    EXPECT_EQ(m.SlopeY, c.slopeY);
    EXPECT_EQ(m.crossingFound, c.crossing);
    EXPECT_FALSE(plausibleCrossing(m, {}));
  }
  // An L shape whose top and bottom points share their column: upright, slope y 1000.
  cv::Mat ell = blank();
  ell(cv::Rect(30, 20, 5, 60)).setTo(255);
  ell(cv::Rect(30, 75, 50, 5)).setTo(255);
  EXPECT_EQ(measureSlopesAndMass(ell, findExtremePoints(ell, whole), 1.0f).SlopeY, 1000.0f);
}

// Multi-point tracking skips the plausibility test when the object fills its
// search area; threshold tracking does not.
TEST(MultiPoint, FilledSearchAreaSkipsThePlausibilityTest) {
  const cv::Mat mask = uprightRectangle();
  const SearchArea box{{40, 30, 60, 40}, {}, 0};
  MultiPointState a, b;
  EXPECT_TRUE(slopeMassStep(mask, box, {}, 1.0f, false, a).plausible);
  const SlopeMassStepResult skipped = slopeMassStep(mask, box, {}, 1.0f, true, b);
  EXPECT_FALSE(skipped.plausible);
  EXPECT_EQ(skipped.point, cv::Point(69, 49));
  // A search area well larger than the object keeps the test.
  MultiPointState c;
  EXPECT_TRUE(slopeMassStep(mask, {{20, 10, 120, 100}, {}, 0}, {}, 1.0f, true, c).plausible);
  // The limits decide: a mass percentage above what the object gives fails it.
  MultiPointState d;
  EXPECT_FALSE(
      slopeMassStep(mask, {{0, 0, 159, 119}, {}, 0}, {3, 20, 102}, 1.0f, false, d).plausible);
}

// The circle search skips pixels outside the circle and the frame.
TEST(MultiPoint, CircleSearchSeesOnlyItsCircle) {
  cv::Mat mask = blank();
  mask(cv::Rect(0, 0, 10, 10)).setTo(255);  // outside the circle
  mask(cv::Rect(60, 50, 20, 10)).setTo(255);
  const ExtremePoints p = findExtremePointsInCircle(mask, {70, 55}, 30);
  EXPECT_EQ(p.top, cv::Point2f(60, 50));
  EXPECT_EQ(p.right, cv::Point2f(79, 50));
  const ExtremePoints edge = findExtremePointsInCircle(mask, {5, 5}, 20);  // reaches past the frame
  EXPECT_EQ(edge.top, cv::Point2f(0, 0));
  EXPECT_EQ(edge.bottom, cv::Point2f(0, 9));
}

TEST(MultiPoint, GreyMaskVariants) {
  // Grey values 10, 60, 110, ... 210 in bands of 20 columns.
  cv::Mat frame(10, 100, CV_8UC3);
  for (int b = 0; b < 5; ++b)
    frame(cv::Rect(20 * b, 0, 20, 10)).setTo(cv::Scalar::all(10 + 50 * b));
  struct Case {
    GreyMaskOptions options;
    int objectBands;  // bands from the dark end (negative: from the bright end)
  };
  const Case cases[] = {
      {{0, false, 60}, 2},    // grey <= 60
      {{0, true, 60}, -3},    // grey > 60
      {{0, false, 1000}, 5},  // an absolute value above 255 takes everything dark
      {{1, false, 400}, 3},   // darkest 10 + 102 = 112
      {{1, true, 400}, -3},   // brightest 210 - 102 = 108
      {{1, true, 1000}, -5},  // 210 - 255 < 0: everything is brighter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.options.variant << c.options.brightObject << c.options.param1);
    const cv::Mat mask = multiPointMask(frame, c.options, {0, 0, 100, 10});
    for (int b = 0; b < 5; ++b) {
      const bool object = c.objectBands >= 0 ? b < c.objectBands : b >= 5 + c.objectBands;
      EXPECT_EQ(mask.at<uchar>(5, 20 * b + 10), object ? 255 : 0) << "band " << b;
    }
  }
  // Outside the region the grey picture stays.
  const cv::Mat part = multiPointMask(frame, {0, false, 60}, {0, 0, 50, 10});
  EXPECT_EQ(part.at<uchar>(5, 90), 210);
  EXPECT_EQ(part.at<uchar>(5, 10), 255);
}

}  // namespace
}  // namespace zv
