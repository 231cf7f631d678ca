#include "media/frame_reader.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

// Reading forward is cheaper than a seek, which decodes from the preceding
// key frame anyway; beyond this gap a seek wins.
constexpr int kForwardReadLimit = 30;
constexpr int kFirstStepBack = 32;

cv::Mat asBgr(const cv::Mat& frame) {
  if (frame.type() == CV_8UC3) return frame;
  cv::Mat bgr;
  if (frame.channels() == 1)
    cv::cvtColor(frame, bgr, cv::COLOR_GRAY2BGR);
  else if (frame.channels() == 4)
    cv::cvtColor(frame, bgr, cv::COLOR_BGRA2BGR);
  else
    frame.convertTo(bgr, CV_8UC3);
  return bgr;
}

}  // namespace

bool FrameReader::open(const std::string& path) {
  close();
  path_ = path;
  if (!capture_.open(path)) return false;
  next_ = 0;
  return true;
}

void FrameReader::close() {
  capture_.release();
  next_ = -1;
  lastIndex_ = -1;
  last_.release();
}

FrameReadResult FrameReader::read(int index, cv::Mat& frame) {
  if (!isOpen() || index < 0) return {};
  if (index == lastIndex_ && !last_.empty()) return remember(index, last_, frame);
  cv::Mat got;
  const bool nearAhead = next_ >= 0 && index >= next_ && index - next_ <= kForwardReadLimit;
  if (nearAhead && readForwardTo(index, got)) return remember(index, got, frame);
  if (!nearAhead && seekExactly(index) && readNext(got)) return remember(index, got, frame);
  return readFromEarlierFrame(index, frame);
}

bool FrameReader::readNext(cv::Mat& frame) {
  if (!capture_.read(frame) || frame.empty()) {
    next_ = -1;
    return false;
  }
  ++next_;
  return true;
}

bool FrameReader::seekExactly(int index) {
  if (index == 0) {
    // The start of the file is the one position that needs no trust in the
    // container's index: open the file again.
    if (!capture_.open(path_)) return false;
    next_ = 0;
    return true;
  }
  next_ = -1;
  if (!capture_.set(cv::CAP_PROP_POS_FRAMES, index)) return false;
  if (static_cast<int>(capture_.get(cv::CAP_PROP_POS_FRAMES)) != index) return false;
  next_ = index;
  return true;
}

bool FrameReader::readForwardTo(int index, cv::Mat& frame) {
  while (next_ >= 0 && next_ < index) {
    if (!capture_.grab()) {
      next_ = -1;
      return false;
    }
    ++next_;
  }
  return next_ == index && readNext(frame);
}

// The capture could not deliver the frame by seeking there. Read forward from
// ever earlier frames, down to the start of the file; the last frame read
// stands for an index past the end of the video.
FrameReadResult FrameReader::readFromEarlierFrame(int index, cv::Mat& frame) {
  for (long long back = kFirstStepBack;; back *= 4) {
    const int start = static_cast<int>(std::max(0LL, index - back));
    cv::Mat got, lastGood;
    int lastGoodIndex = -1;
    if (seekExactly(start)) {
      // Two buffers in turn, so that the next read cannot overwrite the last good frame.
      while (next_ >= 0 && next_ <= index && readNext(got)) {
        std::swap(lastGood, got);
        lastGoodIndex = next_ - 1;
      }
    }
    if (lastGoodIndex >= 0) return remember(lastGoodIndex, lastGood, frame);
    if (start == 0) return {};
  }
}

FrameReadResult FrameReader::remember(int index, const cv::Mat& frame, cv::Mat& out) {
  if (frame.data != last_.data) last_ = asBgr(frame);
  lastIndex_ = index;
  out = last_.clone();  // the caller may draw on its copy
  return {true, index};
}

}  // namespace zv
