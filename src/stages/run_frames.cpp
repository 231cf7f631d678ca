#include "stages/run_frames.h"

#include <opencv2/imgcodecs.hpp>

namespace zv {

bool openRunGrabber(AppState& app, FrameGrabber& grabber) {
  const bool second = grabber.instance() == kGrabberSecond;
  const std::string& path =
      second && app.options.SecondVideoOn ? app.input.SecondVideoPath : app.input.VideoPath;
  if (grabber.instance() == kGrabberFrame) app.input.LastFrameIndex = app.input.FrameCount - 1;
  return openGrabber(grabber, path, second ? app.input.SecondFrameRate : app.input.FrameRate);
}

cv::Mat loadSetUpFrame(AppState& app, FrameGrabber& grabber, int index) {
  GrabberRecord& record = grabberRecord(app.input.GrabberRecords, kGrabberFrame);
  grabFrame(grabber, record, app.input.WorkDir, index);
  record.CachedFrameIndex = index;
  return cv::imread(grabberOutputPath(app.input.WorkDir, kGrabberFrame), cv::IMREAD_COLOR);
}

}  // namespace zv
