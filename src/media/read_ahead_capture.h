// Reads the frames of a video in order on a thread of its own, a few frames
// ahead of the caller, so that decoding the next frames overlaps the work
// done on this one. The frames come in the order and with the contents a
// plain cv::VideoCapture gives; a failure inside the decoder is handed to
// the caller by the read that would have returned the failed frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>
#include <string>
#include <thread>

namespace zv {

class ReadAheadCapture {
 public:
  // `depth`: the frames decoded ahead at most (at least 1).
  explicit ReadAheadCapture(int depth = 3);
  ~ReadAheadCapture();
  ReadAheadCapture(const ReadAheadCapture&) = delete;
  ReadAheadCapture& operator=(const ReadAheadCapture&) = delete;

  bool open(const std::string& path);
  bool isOpened() const { return opened_; }

  // The next frame; false at the end of the video. Rethrows what the decoder
  // threw, once the frames decoded before it have been read.
  bool read(cv::Mat& frame);

 private:
  void decodeAhead();
  void stop();

  const size_t depth_;
  cv::VideoCapture capture_;
  bool opened_ = false;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<cv::Mat> frames_;
  bool ended_ = false;     // the reader reached the end or failed
  bool stopping_ = false;  // the caller is done
  std::exception_ptr failure_;
};

}  // namespace zv
