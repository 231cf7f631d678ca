#include "detection/object_detector.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

bool loadCascade(const std::string& folder, const std::string& file, const char* what,
                 cv::CascadeClassifier& cascade, std::string& error) {
  const std::filesystem::path path = std::filesystem::path(folder) / file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = std::string("the ") + what + " cascade " + path.string() + " does not exist";
    return false;
  }
  bool loaded = false;
  try {
    loaded = cascade.load(path.string());
  } catch (const cv::Exception&) {
    loaded = false;
  }
  if (!loaded || cascade.empty()) {
    error = std::string("the ") + what + " cascade " + path.string() +
            " cannot be read as a cascade classifier";
    return false;
  }
  return true;
}

// The frame as the cascades read it: grey, with its histogram spread so that
// a dim or washed-out face is found like a well-lit one.
cv::Mat scanPicture(const cv::Mat& frame, double scale) {
  cv::Mat grey;
  if (frame.channels() == 3)
    cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
  else if (frame.channels() == 4)
    cv::cvtColor(frame, grey, cv::COLOR_BGRA2GRAY);
  else
    grey = frame;
  if (scale != 1.0) cv::resize(grey, grey, cv::Size(), scale, scale, cv::INTER_AREA);
  cv::Mat spread;
  cv::equalizeHist(grey, spread);
  return spread;
}

std::vector<cv::Rect> runCascade(cv::CascadeClassifier& cascade, const cv::Mat& picture,
                                 const DetectorOptions& options, int smallestSide) {
  std::vector<cv::Rect> boxes;
  if (cascade.empty()) return boxes;
  cascade.detectMultiScale(picture, boxes, std::max(1.01, options.scaleStep),
                           std::max(0, options.confirmations), 0,
                           cv::Size(smallestSide, smallestSide));
  return boxes;
}

// The profile cascade knows faces turned one way; the mirror image shows the
// faces turned the other way as it knows them.
std::vector<cv::Rect> bothProfiles(cv::CascadeClassifier& cascade, const cv::Mat& picture,
                                   const DetectorOptions& options, int smallestSide) {
  std::vector<cv::Rect> boxes = runCascade(cascade, picture, options, smallestSide);
  cv::Mat mirrored;
  cv::flip(picture, mirrored, 1);
  for (cv::Rect box : runCascade(cascade, mirrored, options, smallestSide)) {
    box.x = picture.cols - box.x - box.width;
    boxes.push_back(box);
  }
  return boxes;
}

void addBoxes(std::vector<Detection>& out, const std::vector<cv::Rect>& boxes, DetectedKind kind,
              double toFrame, cv::Size frameSize) {
  for (const cv::Rect& box : boxes) {
    const cv::Point corner(static_cast<int>(std::floor(box.x * toFrame)),
                           static_cast<int>(std::floor(box.y * toFrame)));
    const cv::Point end(static_cast<int>(std::ceil(box.br().x * toFrame)),
                        static_cast<int>(std::ceil(box.br().y * toFrame)));
    const cv::Rect inside = cv::Rect(corner, end) & cv::Rect({}, frameSize);
    if (!inside.empty()) out.push_back({inside, kind});
  }
}

bool overlapEnough(const cv::Rect& a, const cv::Rect& b, double share) {
  const double common = (a & b).area();
  const double smaller = std::min(a.area(), b.area());
  return common > 0 && common >= share * smaller;
}

}  // namespace

bool loadDetectorCascades(const DetectorOptions& options, DetectorCascades& out,
                          std::string& error) {
  DetectorCascades loaded;
  const std::string& folder = options.cascadeFolder;
  if (options.faces &&
      (!loadCascade(folder, options.frontalFaceFile, "frontal face", loaded.frontalFace, error) ||
       !loadCascade(folder, options.profileFaceFile, "profile face", loaded.profileFace, error)))
    return false;
  if (options.plates &&
      !loadCascade(folder, options.plateFile, "number plate", loaded.plate, error))
    return false;
  out = loaded;
  return true;
}

std::vector<Detection> detectObjects(const cv::Mat& frame, const DetectorOptions& options,
                                     DetectorCascades& cascades) {
  std::vector<Detection> found;
  if (frame.empty() || frame.depth() != CV_8U ||
      (frame.channels() != 1 && frame.channels() != 3 && frame.channels() != 4))
    return found;
  const double scale = options.scanWidth > 0 && frame.cols > options.scanWidth
                           ? static_cast<double>(options.scanWidth) / frame.cols
                           : 1.0;
  const cv::Mat picture = scanPicture(frame, scale);
  const int smallest = std::max(1, static_cast<int>(std::lround(options.smallestSide * scale)));
  if (options.faces) {
    addBoxes(found, runCascade(cascades.frontalFace, picture, options, smallest),
             DetectedKind::kFace, 1.0 / scale, frame.size());
    addBoxes(found, bothProfiles(cascades.profileFace, picture, options, smallest),
             DetectedKind::kProfileFace, 1.0 / scale, frame.size());
  }
  if (options.plates)
    addBoxes(found, runCascade(cascades.plate, picture, options, smallest), DetectedKind::kPlate,
             1.0 / scale, frame.size());
  return mergeOverlapping(std::move(found), options.mergeOverlap);
}

std::vector<Detection> mergeOverlapping(std::vector<Detection> detections, double share) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < detections.size() && !merged; ++i)
      for (size_t j = i + 1; j < detections.size() && !merged; ++j)
        if (overlapEnough(detections[i].box, detections[j].box, share)) {
          detections[i].box |= detections[j].box;
          detections.erase(detections.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  return detections;
}

}  // namespace zv
