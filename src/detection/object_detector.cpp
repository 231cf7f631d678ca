/*
 * Finds faces and plates with cascade classifiers, either over a whole frame or around an object's
 * last box. Both paths turn the frame, or the part around the box, into an equalised grey picture
 * at a chosen scale. They run every cascade asked for with a Scan record of window sizes, map each
 * box back to frame pixels through a ToFrame record, and merge overlapping boxes.
 * loadDetectorCascades fills a caller-held record once, and both detect functions then read it; a
 * cascade left empty finds nothing.
 */
#include "detection/object_detector.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

// Fails with a message both for a missing file and for one that cannot be loaded; a load that
// throws a cv::Exception counts as a failed load instead of reaching the caller.
bool loadCascade(const std::string& folder, const std::string& file, const char* what,
                 cv::CascadeClassifier& cascade, std::string& error) {
  const std::filesystem::path path = std::filesystem::path(folder) / file;
  std::error_code ec;
  // The error_code form keeps is_regular_file from throwing, so a path that cannot be examined
  // reads as missing.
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
  // Both a false result and an empty classifier count as unreadable.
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
  // Other channel counts never reach this point, since both callers first pass the frame through
  // scannable, which admits only 1, 3 and 4 channels.
  if (frame.channels() == 3)
    cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
  else if (frame.channels() == 4)
    cv::cvtColor(frame, grey, cv::COLOR_BGRA2GRAY);
  else
    grey = frame;
  // Shrinking uses area averaging. Enlarging, as detectNear does for boxes smaller than scanSide,
  // uses linear interpolation.
  if (scale != 1.0)
    cv::resize(grey, grey, cv::Size(), scale, scale,
               scale < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
  cv::Mat spread;
  cv::equalizeHist(grey, spread);
  return spread;
}

// One scan of a cascade: the scale step, the hits a box needs, and the
// sizes looked for (a largest of 0: up to the picture's size).
struct Scan {
  double scaleStep = 1.1;
  int confirmations = 3;
  int smallest = 1;
  int largest = 0;
};

std::vector<cv::Rect> runCascade(cv::CascadeClassifier& cascade, const cv::Mat& picture,
                                 const Scan& scan) {
  std::vector<cv::Rect> boxes;
  // A kind that was not loaded finds nothing, instead of calling detectMultiScale on an empty
  // cascade.
  if (cascade.empty()) return boxes;
  // The scale step is held at 1.01 or more and the confirmations at 0 or more, whatever the
  // options say.
  cascade.detectMultiScale(
      picture, boxes, std::max(1.01, scan.scaleStep), std::max(0, scan.confirmations), 0,
      cv::Size(scan.smallest, scan.smallest), cv::Size(scan.largest, scan.largest));
  return boxes;
}

// The profile cascade knows faces turned one way; the mirror image shows the
// faces turned the other way as it knows them.
std::vector<cv::Rect> bothProfiles(cv::CascadeClassifier& cascade, const cv::Mat& picture,
                                   const Scan& scan) {
  std::vector<cv::Rect> boxes = runCascade(cascade, picture, scan);
  cv::Mat mirrored;
  cv::flip(picture, mirrored, 1);
  for (cv::Rect box : runCascade(cascade, mirrored, scan)) {
    // A box at x in the mirror sits at cols - x - width in the picture. For example, a 20-wide box
    // at x 10 in a 100-wide picture returns to x 70.
    box.x = picture.cols - box.x - box.width;
    boxes.push_back(box);
  }
  return boxes;
}

// Boxes of a scanned picture back in the frame: scaled by `toFrame`, moved
// by `origin`, kept inside the frame.
struct ToFrame {
  double scale = 1.0;
  cv::Point origin;
  cv::Size frameSize;
};

void addBoxes(std::vector<Detection>& out, const std::vector<cv::Rect>& boxes, DetectedKind kind,
              const ToFrame& to) {
  for (const cv::Rect& box : boxes) {
    // The near corner is floored and the far corner ceiled, so the frame box never covers less
    // than the scanned box. For example, scale 2.5 turns x 3..11 into 7..28.
    const cv::Point corner(static_cast<int>(std::floor(box.x * to.scale)),
                           static_cast<int>(std::floor(box.y * to.scale)));
    const cv::Point end(static_cast<int>(std::ceil(box.br().x * to.scale)),
                        static_cast<int>(std::ceil(box.br().y * to.scale)));
    const cv::Rect inside = (cv::Rect(corner, end) + to.origin) & cv::Rect({}, to.frameSize);
    // Boxes wholly outside the frame after clipping are dropped.
    if (!inside.empty()) out.push_back({inside, kind});
  }
}

// Every cascade the options ask for over one scanned picture.
std::vector<Detection> scanAll(const cv::Mat& picture, const DetectorOptions& options,
                               const Scan& scan, const ToFrame& to, DetectorCascades& cascades) {
  std::vector<Detection> found;
  // Frontal and profile boxes go into one list before merging, so a face found by both becomes one
  // box. The frontal boxes come first and so keep their kind.
  if (options.faces) {
    addBoxes(found, runCascade(cascades.frontalFace, picture, scan), DetectedKind::kFace, to);
    addBoxes(found, bothProfiles(cascades.profileFace, picture, scan), DetectedKind::kProfileFace,
             to);
  }
  if (options.plates)
    addBoxes(found, runCascade(cascades.plate, picture, scan), DetectedKind::kPlate, to);
  return mergeOverlapping(std::move(found), options.mergeOverlap);
}

bool scannable(const cv::Mat& frame) {
  return !frame.empty() && frame.depth() == CV_8U &&
         (frame.channels() == 1 || frame.channels() == 3 || frame.channels() == 4);
}

cv::Rect reachAround(cv::Rect box, double reach) {
  // Grows the box by `reach` of its size on every side. For example, a 50x40 box with reach 0.4
  // becomes 90x72, moved 20 left and 16 up.
  const int dx = static_cast<int>(std::lround(box.width * reach));
  const int dy = static_cast<int>(std::lround(box.height * reach));
  return {box.x - dx, box.y - dy, box.width + 2 * dx, box.height + 2 * dy};
}

bool overlapEnough(const cv::Rect& a, const cv::Rect& b, double share) {
  const double common = (a & b).area();
  const double smaller = std::min(a.area(), b.area());
  // The test common > 0 keeps empty or merely touching boxes from matching, even with a share of
  // 0.
  return common > 0 && common >= share * smaller;
}

}  // namespace

bool loadDetectorCascades(const DetectorOptions& options, DetectorCascades& out,
                          std::string& error) {
  // The cascades load into a local record that is copied out only when all succeed, so on failure
  // `out` keeps what it held.
  DetectorCascades loaded;
  const std::string& folder = options.cascadeFolder;
  // The profile cascade is tried only after the frontal one loads, so the error names the first
  // file that failed.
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
  if (!scannable(frame)) return {};
  // For example, scanWidth 640 and a 1920-wide frame give 1/3; a frame no wider, or a scanWidth of
  // 0, gives 1.
  const double scale = options.scanWidth > 0 && frame.cols > options.scanWidth
                           ? static_cast<double>(options.scanWidth) / frame.cols
                           : 1.0;
  Scan scan;
  scan.scaleStep = options.scaleStep;
  scan.confirmations = options.confirmations;
  // The smallest side scales with the picture and is at least 1: 20 pixels at 1/3 gives 7.
  scan.smallest = std::max(1, static_cast<int>(std::lround(options.smallestSide * scale)));
  // The whole frame was scanned, so the boxes need only the 1/scale factor and no origin.
  return scanAll(scanPicture(frame, scale), options, scan, {1.0 / scale, {}, frame.size()},
                 cascades);
}

std::vector<Detection> detectNear(const cv::Mat& frame, cv::Rect last,
                                  const DetectorOptions& options, const NearbyLook& look,
                                  DetectorCascades& cascades) {
  // The part is clipped to the frame first, so a last box wholly outside gives an empty part and
  // no scan.
  const cv::Rect part = reachAround(last, look.reach) & cv::Rect({}, frame.size());
  if (!scannable(frame) || last.empty() || part.empty()) return {};
  // Scales the last box's longer side to scanSide. For example, a 64x48 box with scanSide 32 gives
  // 0.5, and the sizes looked for run from floor(22.4) = 22 to ceil(44.8) = 45.
  const double scale = static_cast<double>(look.scanSide) / std::max(last.width, last.height);
  Scan scan;
  scan.scaleStep = look.scaleStep;
  scan.confirmations = options.confirmations;
  scan.smallest = std::max(1, static_cast<int>(std::floor(look.scanSide * look.smallest)));
  scan.largest = static_cast<int>(std::ceil(look.scanSide * look.largest));
  // The scanned part is a view into the frame; its top-left corner is the origin that moves the
  // boxes back into frame pixels.
  return scanAll(scanPicture(frame(part), scale), options, scan,
                 {1.0 / scale, part.tl(), frame.size()}, cascades);
}

std::vector<Detection> mergeOverlapping(std::vector<Detection> detections, double share) {
  // After each merge the search restarts from the first pair, because the grown union may now
  // overlap boxes already passed. The loop ends on a pass with no merge.
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < detections.size() && !merged; ++i)
      for (size_t j = i + 1; j < detections.size() && !merged; ++j)
        if (overlapEnough(detections[i].box, detections[j].box, share)) {
          // The earlier box grows to the union and keeps its kind; the later box is removed.
          detections[i].box |= detections[j].box;
          detections.erase(detections.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  return detections;
}

}  // namespace zv
