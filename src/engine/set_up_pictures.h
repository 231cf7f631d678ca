// The pictures the set-up leaves in the run's folder: image.bmp, the frame
// the object was chosen on, and image1.bmp, the object cut from it (the
// template trackers' first template, the stabilization's reference area).
// The interactive set-up stages write them when they end; the command line
// cuts them from the first frame of each clip.
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "state/click_rectangle.h"

namespace zv {

// The part of a frame of `frame` size cut for the object: the clicked
// rectangle, half as high as it is wide for the binocular magnifier (whose
// box has that shape), within the frame. Empty when nothing of it lies there.
cv::Rect objectCut(const ClickRectangle& clicked, bool binocular, cv::Size frame);

// A picture of one flat colour (a black or faded frame, a plain wall): every
// channel varies by less than two grey levels.
bool flatPicture(const cv::Mat& picture);

// The frame the object is taken from when a run starts: frame `startFrame`
// of the video, or with -1 the first frame that is not flat (a clip that
// fades in from black gives no template on its first frame).
struct StartPicture {
  cv::Mat frame;
  int index = -1;
  std::string error;  // why there is none; empty when `frame` holds one
};
StartPicture readStartPicture(const std::string& videoPath, int startFrame);

// Why the object cut from a start picture cannot be tracked, naming the frame
// (a flat template matches every flat part of every frame equally well), or
// an empty text when it can.
std::string templateFault(const cv::Mat& frame, const cv::Rect& cut, int frameIndex);

// Writes image.bmp and, unless `cut` is empty, image1.bmp; false when a file
// could not be written.
bool writeSetUpPictures(const std::string& workDir, const cv::Mat& frame, const cv::Rect& cut);

}  // namespace zv
