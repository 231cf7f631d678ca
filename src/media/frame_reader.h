// Random access to the frames of a video by frame index, through one
// cv::VideoCapture. Frame k is always the k-th frame that reading the video
// from its start would give: a seek is trusted only when the capture reports
// the position it was asked for, otherwise the reader seeks to an earlier
// frame (or to the start) and reads forward.
#pragma once

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>
#include <string>

namespace zv {

struct FrameReadResult {
  bool ok = false;          // a frame was delivered
  int deliveredIndex = -1;  // its index: the one asked for, or the last frame
                            // of the video when the index lies past the end
};

class FrameReader {
 public:
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return capture_.isOpened(); }

  // Reads frame `index` (0-based) into frame, 8-bit BGR. An index past the
  // last frame gives the last frame that exists.
  FrameReadResult read(int index, cv::Mat& frame);

 private:
  bool readNext(cv::Mat& frame);
  bool seekExactly(int index);
  bool readForwardTo(int index, cv::Mat& frame);
  FrameReadResult readFromEarlierFrame(int index, cv::Mat& frame);
  FrameReadResult remember(int index, const cv::Mat& frame, cv::Mat& out);

  std::string path_;
  cv::VideoCapture capture_;
  int next_ = -1;  // index of the frame the next read returns; -1 unknown
  int lastIndex_ = -1;
  cv::Mat last_;
};

}  // namespace zv
