/*
 * Writes single frames of a video as image files in the work folder for three grabber instances,
 * and decides when a grab can be skipped. A FrameGrabber wraps a FrameReader and must be opened
 * before writeFrame is used. grabFrame skips the extraction when its record shows the file already
 * holds the asked index. grabSeriesFrame instead checks instance 1's CachedFrameIndex against the
 * workshop's series request.
 */
#include "media/frame_grabber.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "state/run_file_names.h"

namespace zv {

int64_t FrameDuration(double frameRate) {
  // The negated test also returns 0 for a NaN rate.
  if (!(frameRate > 0.0)) return 0;
  // One second holds 10,000,000 units of 100 ns; for example, 25 frames per second gives 400000.
  return static_cast<int64_t>(10000000.0 / frameRate);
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

GrabberRecord& grabberRecord(GrabberRecordSet& records, int instance) {
  // Instances 1 to 3 map to entries 0 to 2. at() throws for any other instance.
  return records.at(instance - 1);
}

std::string grabberOutputPath(const std::string& workDir, int instance, int position) {
  if (instance == kGrabberSecond) return workDir + "/" + kSecondGrabbedFrameFile;
  if (instance == kGrabberSeries) return workDir + "/" + seriesFrameFile(position);
  return workDir + "/" + kGrabbedFrameFile;
}

bool openGrabber(FrameGrabber& grabber, const std::string& path, double frameRate) {
  const bool opened = grabber.open(path, frameRate);
  if (!opened)
    std::cout << "frame grabber " << grabber.instance() << ": cannot open " << path << std::endl;
  return opened;
}

bool grabFrame(FrameGrabber& grabber, GrabberRecord& record, const std::string& workDir,
               int index) {
  // HasGrabbed is needed as well, so that a CachedFrameIndex matching before any grab does not
  // skip the first extraction.
  if (index == record.CachedFrameIndex && record.HasGrabbed) return true;
  if (!grabber.writeFrame(index, grabberOutputPath(workDir, grabber.instance()))) return false;
  record.HasGrabbed = 1;
  return true;
}

bool seriesGrabSkipped(int lastDeliveredFrame, const SeriesRequest& series) {
  if (series.wanted <= 0) return true;
  return lastDeliveredFrame == series.currentFrame && series.wanted == series.lastComplete;
}

bool grabSeriesFrame(FrameGrabber& grabber, GrabberRecordSet& records, const std::string& workDir,
                     int index, int position, const SeriesRequest& series) {
  // Example: when instance 1 last delivered frame 40, the current frame is 40, and P equals Q, the
  // series on disk is current and nothing is written.
  if (seriesGrabSkipped(grabberRecord(records, kGrabberFrame).CachedFrameIndex, series))
    return false;
  if (!grabber.writeFrame(index, grabberOutputPath(workDir, kGrabberSeries, position)))
    return false;
  // Only HasGrabbed is set. The caller keeps the series numbers.
  grabberRecord(records, kGrabberSeries).HasGrabbed = 1;
  return true;
}

void closeGrabber(FrameGrabber& grabber) {
  grabber.close();
}

}  // namespace zv
