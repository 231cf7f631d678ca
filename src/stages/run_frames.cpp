/*
 * Opens each grabber instance on its video and fetches set-up frames through instance 1, which
 * writes the frame into WorkDir before it is read back.
 */
#include "stages/run_frames.h"

#include <opencv2/imgcodecs.hpp>

namespace zv {

bool openRunGrabber(const StartOptions& options, InputState& input, FrameGrabber& grabber) {
  const bool second = grabber.instance() == kGrabberSecond;
  // Without the second video option, instance 2 falls back to VideoPath.
  const std::string& path =
      second && options.SecondVideoOn ? input.SecondVideoPath : input.VideoPath;
  // E.g. 300 frames give LastFrameIndex 299.
  if (grabber.instance() == kGrabberFrame) input.LastFrameIndex = input.FrameCount - 1;
  return openGrabber(grabber, path, second ? input.SecondFrameRate : input.FrameRate);
}

cv::Mat loadSetUpFrame(InputState& input, FrameGrabber& grabber, int index) {
  GrabberRecord& record = grabberRecord(input.GrabberRecords, kGrabberFrame);
  grabFrame(grabber, record, input.WorkDir, index);
  record.CachedFrameIndex = index;
  return cv::imread(grabberOutputPath(input.WorkDir, kGrabberFrame), cv::IMREAD_COLOR);
}

}  // namespace zv
