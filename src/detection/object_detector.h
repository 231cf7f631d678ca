// Faces and number plates found in a single frame with OpenCV's cascade
// classifiers (the cascades of Debian's opencv-data package): frontal faces,
// profile faces turned either way, and plates when asked. The detector is a
// function of a frame and an options record; the loaded classifiers are kept
// by the caller so that a run loads them once.
#pragma once

#include <opencv2/core.hpp>
#include <opencv2/objdetect.hpp>
#include <string>
#include <vector>

namespace zv {

enum class DetectedKind { kFace, kProfileFace, kPlate };

struct DetectorOptions {
  bool faces = true;      // frontal and profile faces
  bool plates = false;    // number plates
  int smallestSide = 20;  // pixels of the frame: smaller objects are not looked for
  std::string cascadeFolder = "/usr/share/opencv4/haarcascades";
  // The cascade files inside the folder.
  std::string frontalFaceFile = "haarcascade_frontalface_alt2.xml";
  std::string profileFaceFile = "haarcascade_profileface.xml";
  std::string plateFile = "haarcascade_russian_plate_number.xml";
  double scaleStep = 1.1;  // each scan of the frame looks for objects this much larger
  int confirmations = 3;   // neighbouring hits a cascade needs before a box counts
  // Two boxes are one object when their overlap holds this share of the
  // smaller box; the object's box is then the union of both, so that merging
  // never uncovers what either box covered.
  double mergeOverlap = 0.3;
  // Frames wider than this are scanned at this width (0: at their own size),
  // which saves time on large frames; boxes are given in the frame's pixels,
  // and the smallest side is scaled with the frame.
  int scanWidth = 0;
};

struct Detection {
  cv::Rect box;  // inside the frame
  DetectedKind kind = DetectedKind::kFace;
};

// The loaded classifiers; a kind that was not asked for stays empty.
struct DetectorCascades {
  cv::CascadeClassifier frontalFace;
  cv::CascadeClassifier profileFace;
  cv::CascadeClassifier plate;
};

// Loads the cascades the options ask for. False, with a message naming the
// cascade file that is missing or cannot be read, when one fails; `out` then
// holds none of the cascades.
bool loadDetectorCascades(const DetectorOptions& options, DetectorCascades& out,
                          std::string& error);

// Every face (and plate, when asked) of the frame: 8-bit grey, BGR or BGRA.
// Boxes of one object found by several cascades, or by the profile cascade
// on the frame and on its mirror image, are merged into one. An empty frame
// or one of another type finds nothing.
std::vector<Detection> detectObjects(const cv::Mat& frame, const DetectorOptions& options,
                                     DetectorCascades& cascades);

// A look for one object near where it was: the part of the frame around its
// last box, at sizes close to its last size. It costs a small share of a
// look over the whole frame, so a run can afford it on every frame, and it
// tells the object's present place and size where a tracker keeps the size
// it started with.
struct NearbyLook {
  double reach = 0.4;     // of the box's size, added on every side of the part looked at
  double smallest = 0.7;  // of the box's size: the sizes looked for
  double largest = 1.4;
  double scaleStep = 1.1;
  // The part is scaled so that the box is this many pixels across; the
  // cascades' windows are 20 pixels, so the smallest size looked for still
  // fits.
  int scanSide = 32;
};

// The objects the options ask for that lie near `last` (in the frame's
// pixels) and are about its size; merged like detectObjects' boxes. A box
// outside the frame, or a frame detectObjects refuses, finds nothing.
std::vector<Detection> detectNear(const cv::Mat& frame, cv::Rect last,
                                  const DetectorOptions& options, const NearbyLook& look,
                                  DetectorCascades& cascades);

// Merges boxes whose overlap holds at least `share` of the smaller one into
// their union, until no two boxes overlap that much. The kind of a merged
// box is that of its earliest member, so a frontal face found first keeps its
// kind.
std::vector<Detection> mergeOverlapping(std::vector<Detection> detections, double share);

}  // namespace zv
