// A video a user can publish as it is: MP4 with H.264 (4:2:0, constant frame
// rate, one picture per frame with the frame's number as its time stamp) and
// the audio stream of the clip the frames came from, copied packet for packet
// over the span of the frames written. Written with FFmpeg's libraries.
//
// H.264 in 4:2:0 needs even sides: a frame with an odd width or height is
// written one pixel larger, the last column or row repeated. An audio stream
// the MP4 container cannot hold as it is (PCM from a camera's AVI, for one)
// is encoded to AAC instead. A clip with no audio gives a video with none.
#pragma once

#include <memory>
#include <string>

#include "media/video_sink.h"

namespace zv {

struct Mp4Options {
  std::string audioSource;  // the clip whose audio is copied; "" for none
  double audioStart = 0.0;  // the time in the clip of the first frame written, seconds
  int quality = 18;         // x264's constant rate factor: 18 looks like the source
  const char* preset = "fast";
};

class Mp4VideoSink : public VideoSink {
 public:
  explicit Mp4VideoSink(Mp4Options options);
  ~Mp4VideoSink() override;
  bool open(const std::string& path, double fps, cv::Size size) override;
  bool write(const cv::Mat& frame) override;
  // Flushes the encoder, copies the rest of the audio and finishes the file.
  void close() override;
  // True when every frame and packet went into the file so far.
  bool good() const override;

  struct State;

 private:
  Mp4Options options_;
  std::unique_ptr<State> state_;
  bool failed_ = false;
};

}  // namespace zv
