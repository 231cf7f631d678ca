// The frame grabber: single frames of the video written as bitmap files into
// WorkDir, from where the set-up stages load them. Three independent
// instances, each with its own capture and output file:
//   1  VideoPath                                  "i.bmp"       the frame of the set-up stages
//   2  SecondVideoPath (SecondVideoOn), VideoPath  "i2.bmp"      the workshop's second picture
//   3  VideoPath                                  "it<k>.bmp"   the workshop's series of frames
// The files are 24-bit bitmaps: a 14-byte file header, the 40-byte
// information header, then the rows bottom first, each padded to 4 bytes.
#pragma once

#include <cstdint>
#include <string>

#include "media/frame_reader.h"
#include "state/grabber_record.h"

namespace zv {

inline constexpr int kGrabberFrame = 1;
inline constexpr int kGrabberSecond = 2;
inline constexpr int kGrabberSeries = 3;

// Length of one frame in units of 100 ns, truncated; 0 for a rate of 0 or less.
int64_t FrameDuration(double frameRate);

class FrameGrabber {
 public:
  explicit FrameGrabber(int instance) : instance_(instance) {}
  int instance() const { return instance_; }
  bool isOpen() const { return reader_.isOpen(); }
  int64_t frameDuration() const { return frameDuration_; }

  bool open(const std::string& path, double frameRate);
  void close() { reader_.close(); }
  // Writes frame `index` (past the end: the last frame) to the bitmap at
  // path; false when the video gives no frame or the file cannot be written.
  bool writeFrame(int index, const std::string& path);

 private:
  int instance_;
  FrameReader reader_;
  int64_t frameDuration_ = 0;
};

// The record of an instance.
GrabberRecord& grabberRecord(GrabberRecordSet& records, int instance);
// The output file of an instance in workDir; `position` is the place in the
// series of instance 3.
std::string grabberOutputPath(const std::string& workDir, int instance, int position = 0);

// Opens the instance on a video; the console says when it cannot.
bool openGrabber(FrameGrabber& grabber, const std::string& path, double frameRate);

// Instances 1 and 2: extracts frame `index` to the instance's file in workDir
// unless the file already holds it (the index equals the record's
// CachedFrameIndex and the instance has grabbed before). The caller loads the
// file and records the index in CachedFrameIndex. True when the file holds
// the frame.
bool grabFrame(FrameGrabber& grabber, GrabberRecord& record, const std::string& workDir, int index);

// The workshop's state that decides whether its series of preceding frames is
// still on disk.
struct SeriesRequest {
  int currentFrame = 0;  // the workshop's CurrentFrame
  int wanted = 0;        // P: preceding frames the workshop wants
  int lastComplete = 0;  // Q: the number used for the last complete series
};
// A series is current when instance 1 last delivered currentFrame and the
// wanted number has not changed; nothing is extracted then, nor for P <= 0.
bool seriesGrabSkipped(int lastDeliveredFrame, const SeriesRequest& series);

// Instance 3: extracts frame `index` to "it<position>.bmp" unless the series
// rule skips it. True when it wrote the file.
bool grabSeriesFrame(FrameGrabber& grabber, GrabberRecordSet& records, const std::string& workDir,
                     int index, int position, const SeriesRequest& series);

void closeGrabber(FrameGrabber& grabber);

}  // namespace zv
