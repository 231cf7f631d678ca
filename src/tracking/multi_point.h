// Multi-point measurement on a binary object mask (255 object, 0 background):
// the four extreme points of the object, the two axes through them, their
// slopes (the object's tilt), the mass along the horizontal axis, the
// object's height against a reference height (its zoom), and a point on the
// object's tilted vertical axis. Points not found hold (-1, -1).
#pragma once

#include <opencv2/core.hpp>

namespace zv {

struct ExtremePoints {
  cv::Point2f top{-1, -1}, bottom{-1, -1}, left{-1, -1}, right{-1, -1};
  bool allFound() const { return top.x >= 0 && bottom.x >= 0 && left.x >= 0 && right.x >= 0; }
};

// The rectangle from (x, y) to (x + width, y + height), both ends included,
// as far as it lies in the mask.
ExtremePoints findExtremePoints(const cv::Mat& mask, cv::Rect box);
// The pixels of the circle of `radius` around `centre` that lie in the mask.
ExtremePoints findExtremePointsInCircle(const cv::Mat& mask, cv::Point2f centre, int radius);

struct SlopeMass {
  float objectWidth = 0, objectHeight = 0;
  cv::Point2f midPoint;
  float SlopeX = 0;  // dy/dx of the line left - right ("slope x")
  float SlopeY = 0;  // dy/dx of the line top - bottom ("slope y"); 1000 when upright
  bool crossingFound = false;
  cv::Point2f axisCrossing;
  float Mass = 0;  // mask pixels on the line left - right
  cv::Point2f upperAxisPoint{-1, -1}, lowerAxisPoint{-1, -1};
  float MeasuredZoom = 0;  // objectHeight / reference height
  cv::Point objectPoint;   // the middle of the object along its vertical axis
};

SlopeMass measureSlopesAndMass(const cv::Mat& mask, const ExtremePoints& p, float referenceHeight);

// The limits of the plausibility test, as the settings hold them.
struct PlausibilityLimits {
  int levelLimit = 3;     // |slope x| < levelLimit * 0.1
  int uprightLimit = 20;  // |slope y| > uprightLimit * 0.1
  int massPercent = 50;   // mass > massPercent % of the object width
};

// The axes cross where the object's top is: level horizontal axis, upright
// vertical axis, and a horizontal axis mostly inside the object.
bool plausibleCrossing(const SlopeMass& m, const PlausibilityLimits& limits);

// Where the four points are searched: a rectangle, or a circle when radius > 0.
struct SearchArea {
  cv::Rect box;
  cv::Point2f centre;
  int radius = 0;
  bool circle() const { return radius > 0; }
};

// What the measurement keeps from frame to frame.
struct MultiPointState {
  ExtremePoints last;  // the last value found for each point
  bool pointsMissing = false;
};

struct SlopeMassStepResult {
  ExtremePoints points;  // the points measured on (the last found ones when some were missing)
  SlopeMass measure;
  cv::Point point;         // the object's point of the frame
  bool plausible = false;  // the axis crossing gave the point's row
};

// One frame of the slope-and-mass measurement. `skipWhenFilled` skips the
// plausibility test when the object fills the search area (multi-point
// tracking does; threshold tracking does not).
SlopeMassStepResult slopeMassStep(const cv::Mat& mask, const SearchArea& area,
                                  const PlausibilityLimits& limits, float referenceHeight,
                                  bool skipWhenFilled, MultiPointState& state);

// The grey-level object mask of multi-point tracking for a BGR frame: the
// threshold is `param1` as a grey value (absolute), or the darkest (brightest
// for a bright object) grey value of the frame plus (minus) param1 * 0.255.
// Dark objects are the pixels at or below the threshold, bright ones those
// above it. Only `region` is turned into the mask; the rest keeps its grey.
struct GreyMaskOptions {
  int variant = 0;  // 0 absolute, 1 relative to the darkest or brightest value
  bool brightObject = false;
  int param1 = 0;  // 0..1000
};
cv::Mat multiPointMask(const cv::Mat& frame, const GreyMaskOptions& options, cv::Rect region);

}  // namespace zv
