/*
 * Builds a cover run's object finder from its plan. The options are copied from the plan and the
 * cascades are loaded once into a shared object. The two returned callables, one searching the
 * whole frame and one searching near the last rectangle, both hold that object and reduce
 * detections to their boxes.
 */
#include "engine/cover_detector.h"

#include <memory>

#include "detection/object_detector.h"

namespace zv {

namespace {

DetectorOptions detectorOptions(const CoverPlan& c) {
  DetectorOptions o;
  o.faces = c.detectFaces;
  o.plates = c.detectPlates;
  o.smallestSide = c.smallestSide;
  o.cascadeFolder = c.cascadeFolder;
  o.scanWidth = c.scanWidth;
  o.scaleStep = c.scaleStep;
  return o;
}

bool detects(const CoverPlan& c) {
  return c.detectFaces || c.detectPlates;
}

}  // namespace

std::string coverDetectorFault(const CoverPlan& cover) {
  std::string error;
  // The cascades are loaded only to learn the error; the finder built here is thrown away.
  coverDetector(cover, error);
  return error;
}

ObjectFinder coverDetector(const CoverPlan& cover, std::string& error) {
  error.clear();
  // With no detection requested, the finder is empty and the error stays empty.
  if (!detects(cover)) return {};
  const DetectorOptions options = detectorOptions(cover);
  auto cascades = std::make_shared<DetectorCascades>();
  if (!loadDetectorCascades(options, *cascades, error)) return {};
  const auto boxes = [](const std::vector<Detection>& found) {
    std::vector<cv::Rect> out;
    for (const Detection& d : found) out.push_back(d.box);
    return out;
  };
  // The lambdas capture the shared pointer, so the cascades live as long as either callable does.
  return {[options, cascades, boxes](const cv::Mat& frame, int) {
            return boxes(detectObjects(frame, options, *cascades));
          },
          [options, cascades, boxes](const cv::Mat& frame, int, cv::Rect last) {
            return boxes(detectNear(frame, last, options, NearbyLook(), *cascades));
          }};
}

}  // namespace zv
