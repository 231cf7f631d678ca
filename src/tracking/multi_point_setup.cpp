/*
 * Builds the set-up preview of multi-point tracking and chooses where each frame of the
 * slope-and-mass measurement searches. previewMultiPoint thresholds the whole frame with
 * multiPointMask and measures the object's top-to-bottom height inside the circle, the clicked
 * area or the whole frame; that is the reference height the zoom is measured against.
 * slopeMassSearchArea reads MultiPointState.pointsMissing and clears it, so one frame searches
 * widely each time the flag has been set.
 */
#include "tracking/multi_point_setup.h"

#include <cmath>
#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

// A top not found (y -1), or a height of 0 or less, gives 1, so the reference height stays at
// least 1; top 40 and bottom 40 give 1.
float heightOf(const ExtremePoints& p) {
  const float h = p.top.y >= 0 ? p.bottom.y - p.top.y : 0.0f;
  return h > 0 ? h : 1.0f;
}

// The moving area: the clicked size centred on the last point, kept inside
// the frame; on the first frame the clicked position.
cv::Rect movingArea(const SlopeMassAreaInput& in) {
  const int aw = in.clicked.width, ah = in.clicked.height;
  // The first frame uses the clicked rectangle unchanged.
  if (in.frameIndex == 0) return in.clicked;
  // The clicked size centred on the last point: 60 x 40 around (100, 50) starts at (70, 30).
  int x = in.lastPoint.x - aw / 2, y = in.lastPoint.y - ah / 2;
  if (x < 0) x = 0;
  // Keeps the right edge at frameWidth - 1: width 640, aw 60 and x 600 give x 579.
  if (x + aw > in.frameWidth - 1) x = static_cast<int>(in.frameWidth - 1 - aw);
  if (y < 0) y = 0;
  if (y + ah > in.frameHeight - 1) y = static_cast<int>(in.frameHeight - 1 - ah);
  return {x, y, aw, ah};
}

}  // namespace

MultiPointPreview previewMultiPoint(const cv::Mat& frame, const MultiPointPreviewOptions& o) {
  MultiPointPreview p;
  p.image = multiPointMask(frame, o.mask, cv::Rect(0, 0, frame.cols, frame.rows));
  if (o.circleOn) {
    p.referenceHeight =
        heightOf(findExtremePointsInCircle(p.image, cv::Point2f(o.circleCentre), o.circleRadius));
    // Drawn after measuring, because the ring is drawn in 255 and would otherwise count as object.
    cv::circle(p.image, o.circleCentre, o.circleRadius, cv::Scalar(255), 1);
    return p;
  }
  const cv::Rect area = o.clicked.empty() ? cv::Rect(0, 0, frame.cols, frame.rows) : o.clicked;
  // The rectangle includes both ends, so width - 1: a clicked area 100 wide at x 10 covers columns
  // 10 to 109.
  p.referenceHeight =
      heightOf(findExtremePoints(p.image, {area.x, area.y, area.width - 1, area.height - 1}));
  return p;
}

bool enforceBrightnessLimit(int variant, int& param1, cv::Mat& picture, float frameHeight) {
  // Only the absolute variant is limited, and only above 255.
  if (variant != 0 || param1 <= 255) return false;
  param1 = 255;
  const char* text = "max. value for absolute brightness is 255 !";
  // Black one pixel up and left, then white, so the text reads on light and dark frames.
  cv::putText(picture, text, {9, static_cast<int>(frameHeight - 11)},
              cv::FONT_HERSHEY_COMPLEX_SMALL, 0.6, cv::Scalar::all(0), 1, cv::LINE_AA);
  cv::putText(picture, text, {10, static_cast<int>(frameHeight - 10)},
              cv::FONT_HERSHEY_COMPLEX_SMALL, 0.6, cv::Scalar::all(255), 1, cv::LINE_AA);
  return true;
}

int largestSearchRadius(float frameWidth, float frameHeight) {
  // Half the diagonal, rounded up: 640 x 480 gives 400, which reaches every corner from the
  // centre.
  return static_cast<int>(std::ceil(std::hypot(frameWidth, frameHeight) * 0.5));
}

SearchArea slopeMassSearchArea(const SlopeMassAreaInput& in, MultiPointState& state) {
  SearchArea area;
  // Pixel centre: a width of 640 gives 319.5.
  const cv::Point2f frameCentre((in.frameWidth - 1) * 0.5f, (in.frameHeight - 1) * 0.5f);
  if (in.circleOn) {
    area.centre = in.circleCentre;
    area.radius = in.circleRadius;
    // Missing points win over the search limit.
    if (state.pointsMissing) {
      area.centre = frameCentre;
      area.radius = in.largestRadius;
      state.pointsMissing = false;
    } else if (in.frameIndex > 0 && in.searchLimitOn) {
      area.centre = cv::Point2f(in.lastPoint);
    }
    // Keeps circle() true even for a radius of 0.
    area.radius = std::max(area.radius, 1);
    return area;
  }
  if (state.pointsMissing || in.clicked.empty()) {
    // Width frameWidth - 1 because findExtremePoints includes both ends.
    area.box = {0, 0, static_cast<int>(in.frameWidth - 1), static_cast<int>(in.frameHeight - 1)};
    state.pointsMissing = false;
    return area;
  }
  area.box = in.searchLimitOn ? movingArea(in) : in.clicked;
  return area;
}

}  // namespace zv
