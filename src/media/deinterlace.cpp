#include "media/deinterlace.h"

#include <opencv2/imgproc.hpp>

namespace zv {

cv::Mat deinterlaceFrame(const cv::Mat& frame, FieldOrder order) {
  const int height = frame.rows;
  const int fieldRows = static_cast<int>(height * 0.5);
  if (fieldRows < 1) return frame.clone();
  cv::Mat field(fieldRows, frame.cols, frame.type(), cv::Scalar::all(0));
  // With an odd height the first field has one row more than the half-height
  // picture; that last row has no place in it and is left out.
  const int firstRow = order == FieldOrder::kBottomFirst ? 1 : 0;
  for (int r = firstRow; r < height && r / 2 < fieldRows; r += 2)
    frame.row(r).copyTo(field.row(r / 2));
  cv::Mat result;
  cv::resize(field, result, frame.size(), 0, 0, cv::INTER_LINEAR);
  return result;
}

}  // namespace zv
