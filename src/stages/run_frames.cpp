#include "stages/run_frames.h"

#include <opencv2/imgcodecs.hpp>

namespace zv {

bool openRunGrabber(AppState& app, FrameGrabber& grabber) {
  const bool second = grabber.instance() == kGrabberSecond;
  const std::string& path = second && app.SecondVideoOn ? app.SecondVideoPath : app.VideoPath;
  if (grabber.instance() == kGrabberFrame) app.LastFrameIndex = app.FrameCount - 1;
  return openGrabber(grabber, path, second ? app.SecondFrameRate : app.FrameRate);
}

cv::Mat loadSetUpFrame(AppState& app, FrameGrabber& grabber, int index) {
  GrabberRecord& record = grabberRecord(app.GrabberRecords, kGrabberFrame);
  grabFrame(grabber, record, app.WorkDir, index);
  record.CachedFrameIndex = index;
  return cv::imread(grabberOutputPath(app.WorkDir, kGrabberFrame), cv::IMREAD_COLOR);
}

}  // namespace zv
