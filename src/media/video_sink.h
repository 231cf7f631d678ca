// Where the frames of a rendered video go: a file written frame by frame.
// Stages and the engine write every video of a run (the effect videos, the
// result video, the finished video) through this interface, so the file's
// format is chosen in one place (makeVideoSink).
#pragma once

#include <memory>
#include <opencv2/core.hpp>
#include <string>

#include "media/avi_writer.h"

namespace zv {

class VideoSink {
 public:
  virtual ~VideoSink() = default;
  // Creates the file; false when it cannot be written.
  virtual bool open(const std::string& path, double fps, cv::Size size) = 0;
  // Appends one 8-bit BGR frame of the opened size; false when it did not go
  // into the file.
  virtual bool write(const cv::Mat& frame) = 0;
  virtual void close() = 0;
  // True while every frame given went into the file.
  virtual bool good() const { return true; }
};

// Motion-JPEG AVI through the program's own writer, at quality 95 (no
// blocking: on vtest.avi it keeps 43 dB against the decoded source). The
// writer goes on in a further RIFF part at each part's limit (OpenDML), so a
// video of any length keeps every frame; a frame that cannot be written (a
// full disk) makes the sink fail, and the file still plays up to it.
class AviVideoSink : public VideoSink {
 public:
  static constexpr int kQuality = kMotionJpegQuality;
  bool open(const std::string& path, double fps, cv::Size size) override;
  bool write(const cv::Mat& frame) override;
  void close() override;
  bool good() const override { return good_; }
  // Makes the limits of the file's parts small, for tests.
  void setSizeLimits(int64_t riffLimit, int64_t fileLimit) {
    file_.setSizeLimits(riffLimit, fileLimit);
  }

 private:
  AviFile file_;
  bool good_ = true;
};

// The container and codec of a run's videos.
enum class VideoFormat {
  kAvi,  // Motion-JPEG AVI under the names the interactive program gives its videos
  kMp4,  // H.264 MP4 with the clip's audio, under the same names ending in .mp4
};

// A file name of the run in the format: an .avi name stays as it is, or ends in
// .mp4 instead; other names stay as they are.
std::string videoFileName(const std::string& name, VideoFormat format);

// The sink for a video in `format`; an MP4 copies the audio of `clip` from
// `clipStart` seconds on.
std::unique_ptr<VideoSink> makeVideoSink(VideoFormat format = VideoFormat::kAvi,
                                         const std::string& clip = "", double clipStart = 0.0);

}  // namespace zv
