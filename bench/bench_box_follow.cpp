// How long the template trackers stay on a real picture that tilts and turns:
// the photograph of a box front (box.png of the OpenCV samples) is laid over
// the photograph of a cluttered scene (box_in_scene.png) and moved along a
// loop for 200 frames while it turns by up to 12 degrees each way and tilts
// (one side up to 15 % shorter than the other). Each frame goes through JPEG
// at quality 90, as a camera clip would. The template is the middle of the
// box front, cut from the first frame as a user would pick it.
//
// For each tracker the program counts the frames whose tracked point lies on
// the box front (inside its quadrilateral in that frame), the frames whose
// point is within 4 pixels of the picked point (the middle of the front,
// carried along by the front's motion), and the largest distance from it:
//   OpenCV tracker    the template tracker at its start values;
//   matcher           the sub-sampled matcher at its start values;
//   matcher + turn    the same with the scale and rotation search;
//   matcher + turn, kept template   the rotation search with the picked
//                     template never refreshed.
// This is a count, not a speed: it runs once and prints a table.
#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "tracking/subsampled_matcher.h"
#include "tracking/template_tracker.h"

namespace {

const std::string kSamples = ZV_OPENCV_SAMPLES;
constexpr int kFrames = 200;
constexpr double kTwoPi = 6.283185307179586;
const cv::Size kFront(120, 83);  // the box front as laid over the scene
const cv::Size kTemplate(60, 40);

struct Scene {
  cv::Mat background;  // BGR
  cv::Mat front;       // BGR, kFront
};

// The corners of the box front in frame k: centre on a loop, turned and
// tilted about its centre.
std::array<cv::Point2f, 4> frontCorners(int k) {
  const double t = kTwoPi * k / kFrames;
  const cv::Point2d c(256 + 120 * std::sin(t), 192 + 70 * std::sin(2 * t));
  const double angle = 12.0 * std::sin(2 * t) * kTwoPi / 360.0;
  const double tilt = 0.15 * std::sin(3 * t);  // > 0: the right side shorter
  const double hw = kFront.width / 2.0, hh = kFront.height / 2.0;
  const double left = hh * (1 + std::max(0.0, -tilt)), right = hh * (1 - std::max(0.0, tilt));
  const std::array<cv::Point2d, 4> local{
      {{-hw, -left}, {hw, -right}, {hw, right}, {-hw, left}}};  // tl, tr, br, bl
  std::array<cv::Point2f, 4> corners;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2d p = local[i];
    corners[i] =
        cv::Point2f(static_cast<float>(c.x + p.x * std::cos(angle) - p.y * std::sin(angle)),
                    static_cast<float>(c.y + p.x * std::sin(angle) + p.y * std::cos(angle)));
  }
  return corners;
}

cv::Mat renderFrame(const Scene& scene, int k) {
  const std::array<cv::Point2f, 4> src{
      {{0, 0},
       {static_cast<float>(kFront.width), 0},
       {static_cast<float>(kFront.width), static_cast<float>(kFront.height)},
       {0, static_cast<float>(kFront.height)}}};
  const std::array<cv::Point2f, 4> dst = frontCorners(k);
  const cv::Mat h = cv::getPerspectiveTransform(src.data(), dst.data());
  cv::Mat warped, mask;
  cv::warpPerspective(scene.front, warped, h, scene.background.size(), cv::INTER_LINEAR);
  cv::warpPerspective(cv::Mat(kFront, CV_8UC1, cv::Scalar(255)), mask, h, scene.background.size(),
                      cv::INTER_NEAREST);
  cv::Mat frame = scene.background.clone();
  warped.copyTo(frame, mask);
  std::vector<uchar> jpeg;
  cv::imencode(".jpg", frame, jpeg, {cv::IMWRITE_JPEG_QUALITY, 90});
  return cv::imdecode(jpeg, cv::IMREAD_COLOR);
}

// The middle of the box front in frame k: where the picked template's centre is.
cv::Point2f frontMiddle(int k) {
  const std::array<cv::Point2f, 4> c = frontCorners(k);
  // The quadrilateral's diagonals cross at the image of the front's middle.
  const cv::Point2f a = c[0], b = c[2], d = c[1], e = c[3];
  const cv::Point2f r = b - a, s = e - d;
  const float t = ((d - a).x * s.y - (d - a).y * s.x) / (r.x * s.y - r.y * s.x);
  return a + r * t;
}

bool onFront(cv::Point p, int k) {
  const std::array<cv::Point2f, 4> c = frontCorners(k);
  const std::vector<cv::Point2f> quad(c.begin(), c.end());
  return cv::pointPolygonTest(quad, cv::Point2f(p), false) >= 0;
}

cv::Rect templateRect() {
  const std::array<cv::Point2f, 4> c = frontCorners(0);
  const cv::Point2f centre = (c[0] + c[2]) * 0.5f;
  return {static_cast<int>(centre.x) - kTemplate.width / 2,
          static_cast<int>(centre.y) - kTemplate.height / 2, kTemplate.width, kTemplate.height};
}

// Frames whose tracked point is on the front, and the longest run from the
// first frame before the track first leaves it.
struct Count {
  int on = 0;
  int untilFirstLoss = -1;
  int near = 0;
  double largest = 0;
  void add(cv::Point p, int k) {
    const bool hit = onFront(p, k);
    on += hit ? 1 : 0;
    if (!hit && untilFirstLoss < 0) untilFirstLoss = k;
    const double d = cv::norm(cv::Point2f(p) - frontMiddle(k));
    near += d <= 4.0 ? 1 : 0;
    largest = std::max(largest, d);
  }
};

Count followWithTemplateTracker(const std::vector<cv::Mat>& frames) {
  const cv::Rect t = templateRect();
  zv::TemplateTrackOptions o;
  o.searchLimitOn = 1;
  o.frameWidth = static_cast<float>(frames[0].cols);
  o.frameHeight = static_cast<float>(frames[0].rows);
  o.searchAreaLeft = t.x - 20;
  o.searchAreaTop = t.y - 20;
  o.templateMaxWidth = frames[0].cols;
  o.templateMinWidth = 21;
  o.templateRefreshFrames = 5;
  zv::TemplateTrackState s;
  s.searchAreaWidth = t.width + 40;
  s.searchAreaHeight = t.height + 40;
  zv::TemplateSet templates;
  templates.current = frames[0](t).clone();
  Count count;
  for (int k = 0; k < kFrames; ++k) {
    o.frameIndex = k;
    zv::trackTemplateStep(frames[k], o, s, templates);
    count.add(s.trackedPoint, k);
  }
  return count;
}

Count followWithMatcher(const std::vector<cv::Mat>& frames, int zoomMode, bool keepTemplate) {
  const cv::Rect t = templateRect();
  zv::MatcherOptions o;
  o.searchLimitOn = 1;
  o.zoomMode = zoomMode;
  o.frameWidth = static_cast<float>(frames[0].cols);
  o.frameHeight = static_cast<float>(frames[0].rows);
  o.searchAreaLeft = t.x - 20;
  o.searchAreaTop = t.y - 20;
  o.searchAreaWidth = t.width + 40;
  o.searchAreaHeight = t.height + 40;
  o.templateMaxWidth = frames[0].cols;
  o.fixedTemplateOn = keepTemplate ? 1 : 0;
  o.templateRefreshFrames = keepTemplate ? 0 : 5;
  zv::MatcherState s;
  zv::MatcherTemplates templates;
  templates.current = frames[0](t).clone();
  Count count;
  for (int k = 0; k < kFrames; ++k) {
    zv::matchFrame(frames[k], o, s, templates);
    count.add(s.trackedPoint, k);
  }
  return count;
}

}  // namespace

int main() {
  Scene scene;
  const cv::Mat background = cv::imread(kSamples + "/box_in_scene.png", cv::IMREAD_COLOR);
  const cv::Mat box = cv::imread(kSamples + "/box.png", cv::IMREAD_COLOR);
  if (background.empty() || box.empty()) {
    std::cout << "box.png or box_in_scene.png missing in " << kSamples << "\n";
    return 1;
  }
  scene.background = background;
  cv::resize(box, scene.front, kFront, 0, 0, cv::INTER_AREA);
  std::vector<cv::Mat> frames;
  for (int k = 0; k < kFrames; ++k) frames.push_back(renderFrame(scene, k));

  struct Row {
    const char* name;
    Count count;
  };
  const std::vector<Row> rows{
      {"OpenCV tracker", followWithTemplateTracker(frames)},
      {"matcher", followWithMatcher(frames, 0, false)},
      {"matcher + turn", followWithMatcher(frames, 2, false)},
      {"matcher + turn, kept template", followWithMatcher(frames, 2, true)},
  };
  std::cout << "of " << kFrames
            << " frames: on the box front (first frame off it); within 4 px of the picked "
               "point; largest distance\n";
  for (const Row& r : rows)
    std::cout << "  " << r.name << ": " << r.count.on << " ("
              << (r.count.untilFirstLoss < 0 ? std::string("never")
                                             : std::to_string(r.count.untilFirstLoss))
              << "); " << r.count.near << "; " << r.count.largest << " px\n";
  return 0;
}
