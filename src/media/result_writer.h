// The face of the result video's writers, and the writers that need no
// dialog: OpenCV's video writer with a codec named by its four characters,
// and the program's own AVI writer with uncompressed frames. The writers that
// ask the user (result_writers.h) build on these.
#pragma once

#include <cstdint>
#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace zv {

class ResultWriter {
 public:
  virtual ~ResultWriter() = default;
  // One frame of the output size: the picture and the JPEG file it was read
  // from. False when the frame did not go into the video.
  virtual bool addFrame(const cv::Mat& frame, const std::vector<uint8_t>& jpeg) = 0;
  virtual void close() = 0;
};

// OpenCV's writer with the codec `fourcc` (four characters), creating the
// file at once. An empty or malformed codec, or a writer that cannot open,
// gives a writer that takes the frames and writes nothing. Motion-JPEG
// ("MJPG") goes through the program's own AVI writer instead, whose file has
// no size limit; the other codecs go through OpenCV's FFmpeg writer, which
// goes on past 1 GiB in further RIFF parts as well.
std::unique_ptr<ResultWriter> openCodecResultWriter(const std::string& path,
                                                    const std::string& fourcc, double fps,
                                                    cv::Size size);

class VideoSink;
// The frames through `sink`, which opens the file at once.
std::unique_ptr<ResultWriter> openSinkResultWriter(std::unique_ptr<VideoSink> sink,
                                                   const std::string& path, double fps,
                                                   cv::Size size);

// The own AVI writer, creating the file at once; every frame goes in
// uncompressed (its JPEG decoded).
std::unique_ptr<ResultWriter> openUncompressedAviResultWriter(const std::string& path,
                                                              double framePeriod);

}  // namespace zv
