#include "engine/set_up_pictures.h"

#include <opencv2/imgcodecs.hpp>

#include "state/run_file_names.h"
#include "state/work_dir.h"

namespace zv {

cv::Rect objectCut(const ClickRectangle& clicked, bool binocular, cv::Size frame) {
  const int width = clicked.right - clicked.left;
  const int height = binocular ? static_cast<int>(width * 0.5) : clicked.bottom - clicked.top;
  return cv::Rect(clicked.left, clicked.top, width, height) & cv::Rect({}, frame);
}

bool writeSetUpPictures(const std::string& workDir, const cv::Mat& frame, const cv::Rect& cut) {
  bool written = cv::imwrite(workDirFile(workDir, kFirstFrameFile), frame);
  if (!cut.empty())
    written = cv::imwrite(workDirFile(workDir, kTemplateFile), frame(cut)) && written;
  return written;
}

}  // namespace zv
