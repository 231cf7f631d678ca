/*
 * Cuts and checks the set-up pictures of a run. readStartPicture finds the start frame, objectCut
 * gives the part of it taken as the object, templateFault rejects a cut of one flat colour using
 * flatPicture, and writeSetUpPictures stores the frame and the cut.
 */
#include "engine/set_up_pictures.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "state/run_file_names.h"
#include "state/work_dir.h"

namespace zv {

cv::Rect objectCut(const ClickRectangle& clicked, bool binocular, cv::Size frame) {
  const int width = clicked.right - clicked.left;
  // For the binocular magnifier the height follows from the width alone: a click 200 wide gives a
  // cut 100 high, whatever its bottom.
  const int height = binocular ? static_cast<int>(width * 0.5) : clicked.bottom - clicked.top;
  // Intersecting with the frame clips a click that runs past an edge; one wholly outside gives an
  // empty rectangle.
  return cv::Rect(clicked.left, clicked.top, width, height) & cv::Rect({}, frame);
}

namespace {

// How far a clip is read for a frame that is not flat.
constexpr int kLongestBlankStart = 1000;

std::string rectText(const cv::Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
         std::to_string(r.height);
}

}  // namespace

bool flatPicture(const cv::Mat& picture) {
  if (picture.empty()) return true;
  cv::Scalar mean, deviation;
  cv::meanStdDev(picture, mean, deviation);
  for (int c = 0; c < picture.channels(); ++c)
    if (deviation[c] >= 2.0) return false;
  return true;
}

StartPicture readStartPicture(const std::string& videoPath, int startFrame) {
  StartPicture p;
  cv::VideoCapture capture(videoPath);
  if (!capture.isOpened()) {
    p.error = videoPath + ": cannot be read as a video";
    return p;
  }
  // With -1 at most kLongestBlankStart frames are read (indices 0 to 999); otherwise reading stops
  // at the start frame.
  const int last = startFrame >= 0 ? startFrame : kLongestBlankStart - 1;
  cv::Mat frame;
  for (int k = 0; k <= last && capture.read(frame); ++k) {
    // Frames before a given start are skipped, and with -1 every flat frame is, so the first frame
    // that holds a picture is returned.
    if (k < startFrame || (startFrame < 0 && flatPicture(frame))) continue;
    p.frame = frame;
    p.index = k;
    return p;
  }
  p.error = startFrame >= 0 ? videoPath + ": has no frame " + std::to_string(startFrame)
                            : videoPath + ": no frame of the first " +
                                  std::to_string(kLongestBlankStart) + " holds a picture";
  return p;
}

std::string templateFault(const cv::Mat& frame, const cv::Rect& cut, int frameIndex) {
  // An empty cut reports no fault; the cut is clipped to the frame again so that the sub-image
  // stays inside it.
  if (cut.empty() || !flatPicture(frame(cut & cv::Rect({}, frame.size())))) return "";
  return "the object's rectangle " + rectText(cut) + " on frame " + std::to_string(frameIndex) +
         " is one flat colour, which every flat part of a frame matches as well; choose a frame "
         "that shows the object (the start frame) or another rectangle";
}

bool writeSetUpPictures(const std::string& workDir, const cv::Mat& frame, const cv::Rect& cut) {
  bool written = cv::imwrite(workDirFile(workDir, kFirstFrameFile), frame);
  if (!cut.empty())
    written = cv::imwrite(workDirFile(workDir, kTemplateFile), frame(cut)) && written;
  return written;
}

}  // namespace zv
