/*
 * Computes the result's frame size, names the numbered result frames and draws a shadowed progress
 * caption.
 */
#include "media/result_rendering.h"

#include <opencv2/imgproc.hpp>

#include "state/work_dir.h"

namespace zv {

ResultOutputSize resultOutputSize(const ClickRectangle& clickRect, int frameWidth,
                                  int frameHeight) {
  // right == -1 means no area was clicked, so the whole frame is used.
  if (clickRect.right == -1) return {{frameWidth, frameHeight}, false};
  int width = clickRect.right - clickRect.left;
  int height = clickRect.bottom - clickRect.top;
  // For example a 101x60 area gives 102x60 with raised set.
  const bool raised = (width % 2 != 0) || (height % 2 != 0);
  if (width % 2 != 0) ++width;
  if (height % 2 != 0) ++height;
  return {{width, height}, raised};
}

std::string resultFramePath(const std::string& workDir, int k) {
  return workDirFile(workDir, "im" + std::to_string(k) + ".jpg");
}

void drawRenderProgress(cv::Mat& frame, int done, int last) {
  const std::string text = std::to_string(done) + "/" + std::to_string(last) + " frames saved";
  const int h = frame.rows;
  // Drawn in black one pixel left and up, so the white text on top stays readable on light
  // backgrounds.
  cv::putText(frame, text, {29, h - 31}, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0, cv::Scalar(0, 0, 0),
              1, cv::LINE_AA);
  cv::putText(frame, text, {30, h - 30}, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0,
              cv::Scalar(255, 255, 255), 1, cv::LINE_AA);
}

}  // namespace zv
