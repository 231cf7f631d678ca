// The two writers of the result video behind one face: OpenCV's video writer
// with a codec the user picks, and the program's own AVI writer with the
// compression the user picks at the first frame. Each says whether a frame
// went in; the rendering loop runs through all frames whatever they answer,
// and reports the ones that did not.
#pragma once

#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "media/avi_writer.h"
#include "media/result_writer.h"
#include "platform/platform.h"

namespace zv {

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

// The compression dialog of the own AVI writer; a cancelled dialog chooses
// none (handler 0), which makes the writer fail.
AviCompressionOptions askAviCompression(Platform& platform);

// The own AVI writer: creates the file at once and asks for the compression
// at the first frame. With Motion-JPEG the JPEG files go in as they are.
std::unique_ptr<ResultWriter> openAviWriterResult(const std::string& path, double framePeriod,
                                                  Platform& platform);

}  // namespace zv
