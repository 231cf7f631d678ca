// The two writers of the result video behind one face: OpenCV's video writer
// with a codec the user picks, and the program's own AVI writer with the
// compression the user picks at the first frame. Each says whether a frame
// went in; the rendering loop runs through all frames whatever they answer,
// and reports the ones that did not.
#pragma once

#include <cstdint>
#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zv {

class ResultWriter {
 public:
  virtual ~ResultWriter() = default;
  // One frame of the output size: the picture and the JPEG file it was read
  // from. False when the frame did not go into the video.
  virtual bool addFrame(const cv::Mat& frame, const std::vector<uint8_t>& jpeg) = 0;
  virtual void close() = 0;
};

// The codecs of OpenCV's writer that the codec dialog offers, Motion-JPEG first.
struct VideoWriterCodec {
  const char* fourcc;
  const char* label;
};
const std::vector<VideoWriterCodec>& videoWriterCodecs();

// OpenCV's writer: asks for the codec and creates the file at once. A
// cancelled dialog or a writer that cannot open leaves no file.
std::unique_ptr<ResultWriter> openVideoWriterResult(const std::string& path, double fps,
                                                    cv::Size size, Platform& platform);

// The own AVI writer: creates the file at once and asks for the compression
// at the first frame. With Motion-JPEG the JPEG files go in as they are.
std::unique_ptr<ResultWriter> openAviWriterResult(const std::string& path, double framePeriod,
                                                  Platform& platform);

}  // namespace zv
