// What the run tests read back from the videos a run leaves, and the pointer
// positions of a standard slider row on a settings panel.
#pragma once

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>
#include <string>
#include <vector>

namespace zv::test {

// Every frame of a video as read back; empty when it cannot be opened.
inline std::vector<cv::Mat> readVideo(const std::string& path) {
  cv::VideoCapture capture(path);
  std::vector<cv::Mat> frames;
  cv::Mat f;
  while (capture.read(f)) frames.push_back(f.clone());
  return frames;
}

// Frame `index` of a video (0: the first); empty when the video is shorter.
inline cv::Mat frameAt(const std::string& path, int index) {
  cv::VideoCapture capture(path);
  cv::Mat frame;
  for (int k = 0; k <= index; ++k)
    if (!capture.read(frame)) return {};
  return frame;
}

// The mean absolute difference of two pictures of the same size, over the
// three channels.
inline double meanDifference(const cv::Mat& a, const cv::Mat& b) {
  cv::Mat diff;
  cv::absdiff(a, b, diff);
  const cv::Scalar m = cv::mean(diff);
  return (m[0] + m[1] + m[2]) / 3;
}

// The column of a standard slider row that sets `value` of 0..max, and the
// middle of row `row` (0: the first row).
inline int columnFor(int value, int max) {
  return 70 + (value * 512 + max - 1) / max;
}
inline int rowMiddle(int row) {
  return 4 + 13 * row + 5;
}

}  // namespace zv::test
