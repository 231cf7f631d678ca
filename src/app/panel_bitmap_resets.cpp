/*
 * Puts panel bitmaps on disk back into a clean state by reading one file and writing over working
 * files. The frames panel is copied from its clean file at kPanelFrameTmp, while the third colour
 * panel is greyed in place. An unreadable source is reported on the console and nothing is
 * written. A failed write is only printed, so no caller learns of either.
 */
#include "app/panel_bitmap_resets.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>

namespace zv {

namespace {

cv::Mat loadPanel(const std::string& path) {
  cv::Mat panel = cv::imread(path, cv::IMREAD_COLOR);
  if (panel.empty()) std::cout << "panel bitmap missing: " << path << std::endl;
  return panel;
}

void savePanel(const std::string& path, const cv::Mat& panel) {
  if (!cv::imwrite(path, panel)) std::cout << "cannot write panel bitmap " << path << std::endl;
}

}  // namespace

void resetFramesPanelBitmaps(const InputState& input) {
  const cv::Mat clean = loadPanel(input.PanelImagePaths[kPanelFrameTmp]);
  if (clean.empty()) return;
  savePanel(input.PanelImagePaths[kPanelFrame], clean);
  savePanel(input.PanelImagePaths[kPanelFrameTmp2], clean);
}

void restoreFramesBitmap(const InputState& input) {
  const cv::Mat clean = loadPanel(input.PanelImagePaths[kPanelFrameTmp]);
  if (!clean.empty()) savePanel(input.PanelImagePaths[kPanelFrame], clean);
}

void restoreColorPanelBitmap(const InputState& input) {
  cv::Mat panel = loadPanel(input.PanelImagePaths[kPanelColor3]);
  if (panel.empty()) return;
  blankColorPanelArea(panel);
  savePanel(input.PanelImagePaths[kPanelColor3], panel);
}

void blankColorPanelArea(cv::Mat& panel) {
  // The second corner is exclusive; intersecting with the image's own rectangle keeps a smaller
  // bitmap from being indexed outside its bounds.
  const cv::Rect area =
      cv::Rect(cv::Point(6, 274), cv::Point(689, 479)) & cv::Rect(0, 0, panel.cols, panel.rows);
  if (area.area() > 0) panel(area).setTo(cv::Scalar(180, 180, 180));
}

}  // namespace zv
