/*
 * A background thread reads frames from a cv::VideoCapture into a queue bounded by depth, and read
 * takes them from the front, all under one mutex. One condition variable wakes both sides: the
 * reader when the queue has room or stopping is set, the caller when a frame arrives or the end is
 * reached. open stops any earlier thread and resets the queue before starting a new one. stop
 * joins the thread before releasing the capture.
 */
#include "media/read_ahead_capture.h"

#include <algorithm>
#include <utility>

namespace zv {

// A depth below 1 becomes 1.
ReadAheadCapture::ReadAheadCapture(int depth) : depth_(static_cast<size_t>(std::max(1, depth))) {}

ReadAheadCapture::~ReadAheadCapture() {
  stop();
}

bool ReadAheadCapture::open(const std::string& path) {
  stop();
  opened_ = capture_.open(path) && capture_.isOpened();
  if (!opened_) return false;
  frames_.clear();
  ended_ = stopping_ = false;
  failure_ = nullptr;
  reader_ = std::thread([this] { decodeAhead(); });
  return true;
}

void ReadAheadCapture::decodeAhead() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || frames_.size() < depth_; });
      if (stopping_) return;
    }
    cv::Mat frame;  // a buffer of its own: the queued frames are never overwritten
    bool got = false;
    std::exception_ptr failure;
    try {
      // A failed read, an empty frame or an exception all end the reading.
      got = capture_.read(frame) && !frame.empty();
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (!got) {
      ended_ = true;
      failure_ = failure;
      changed_.notify_all();
      return;
    }
    frames_.push_back(std::move(frame));
    changed_.notify_all();
  }
}

bool ReadAheadCapture::read(cv::Mat& frame) {
  if (!opened_) return false;
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !frames_.empty() || ended_; });
  if (frames_.empty()) {
    // The exception is handed over once; exchange clears it, so later reads just return false.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return false;
  }
  frame = std::move(frames_.front());
  frames_.pop_front();
  changed_.notify_all();
  return true;
}

void ReadAheadCapture::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (reader_.joinable()) reader_.join();
  capture_.release();
  opened_ = false;
}

}  // namespace zv
