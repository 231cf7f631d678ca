#include "media/frame_grabber.h"

#include <array>
#include <iostream>
#include <opencv2/imgcodecs.hpp>

namespace zv {

int64_t FrameDuration(double frameRate) {
  if (!(frameRate > 0.0)) return 0;
  return static_cast<int64_t>(10000000.0 / frameRate);
}

int lastFrameIndexFor(int frameCount, int mpeg2InputOn, const std::string& videoExt) {
  // For these containers the sliders reach one index past the frame count;
  // that index gives the last frame there is.
  static const std::array<const char*, 8> kOneMore{"mpeg", "mpg", "mp4", "m4a",
                                                   "m4p",  "m4b", "m4r", "m4v"};
  if (mpeg2InputOn == 0)
    for (const char* ext : kOneMore)
      if (videoExt == ext) return frameCount;
  return frameCount - 1;
}

bool FrameGrabber::open(const std::string& path, double frameRate) {
  frameDuration_ = FrameDuration(frameRate);
  return reader_.open(path);
}

bool FrameGrabber::writeFrame(int index, const std::string& path) {
  cv::Mat frame;
  if (!reader_.read(index, frame).ok) return false;
  return cv::imwrite(path, frame);
}

GrabberRecord& grabberRecord(AppState& app, int instance) {
  return app.GrabberRecords.at(instance - 1);
}

std::string grabberOutputPath(const AppState& app, int instance, int position) {
  if (instance == kGrabberSecond) return app.WorkDir + "/i2.bmp";
  if (instance == kGrabberSeries) return app.WorkDir + "/it" + std::to_string(position) + ".bmp";
  return app.WorkDir + "/i.bmp";
}

bool openGrabber(AppState& app, FrameGrabber& grabber) {
  const int instance = grabber.instance();
  const bool second = instance == kGrabberSecond;
  const std::string& path = second && app.SecondVideoOn ? app.SecondVideoPath : app.VideoPath;
  const bool opened = grabber.open(path, second ? app.SecondFrameRate : app.FrameRate);
  if (instance == kGrabberFrame)
    app.LastFrameIndex = lastFrameIndexFor(app.FrameCount, app.Mpeg2InputOn, app.VideoExt);
  if (!opened) std::cout << "frame grabber " << instance << ": cannot open " << path << std::endl;
  return opened;
}

bool grabFrame(AppState& app, FrameGrabber& grabber, int index) {
  GrabberRecord& record = grabberRecord(app, grabber.instance());
  if (index == record.CachedFrameIndex && record.HasGrabbed) return true;
  if (!grabber.writeFrame(index, grabberOutputPath(app, grabber.instance()))) return false;
  record.HasGrabbed = 1;
  return true;
}

bool seriesGrabSkipped(int lastDeliveredFrame, const SeriesRequest& series) {
  if (series.wanted <= 0) return true;
  return lastDeliveredFrame == series.currentFrame && series.wanted == series.lastComplete;
}

bool grabSeriesFrame(AppState& app, FrameGrabber& grabber, int index, int position,
                     const SeriesRequest& series) {
  if (seriesGrabSkipped(grabberRecord(app, kGrabberFrame).CachedFrameIndex, series)) return false;
  if (!grabber.writeFrame(index, grabberOutputPath(app, kGrabberSeries, position))) return false;
  grabberRecord(app, kGrabberSeries).HasGrabbed = 1;
  return true;
}

void closeGrabber(FrameGrabber& grabber) {
  grabber.close();
}

}  // namespace zv
