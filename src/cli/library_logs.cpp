#include "cli/library_logs.h"

#include <cstdarg>
#include <cstdlib>
#include <opencv2/core/utils/logger.hpp>

extern "C" {
#include <libavutil/log.h>
}

namespace zv {

namespace {

void silent(void*, int, const char*, va_list) {}

}  // namespace

void setLibraryLogs(bool verbose) {
  // Read by OpenCV when it first lists its video back-ends; a value the user
  // set stays.
  setenv("OPENCV_VIDEOIO_PRIORITY_GSTREAMER", "0", 0);
  if (verbose) {
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_INFO);
    av_log_set_level(AV_LOG_INFO);
    av_log_set_callback(av_log_default_callback);
    return;
  }
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
  // OpenCV sets FFmpeg's level itself when it opens its first clip; a callback
  // that prints nothing outlasts that.
  av_log_set_callback(silent);
}

}  // namespace zv
