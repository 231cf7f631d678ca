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

void resetFramesPanelBitmaps(const AppState& app) {
  const cv::Mat clean = loadPanel(app.input.PanelImagePaths[kPanelFrameTmp]);
  if (clean.empty()) return;
  savePanel(app.input.PanelImagePaths[kPanelFrame], clean);
  savePanel(app.input.PanelImagePaths[kPanelFrameTmp2], clean);
}

void restoreFramesBitmap(const AppState& app) {
  const cv::Mat clean = loadPanel(app.input.PanelImagePaths[kPanelFrameTmp]);
  if (!clean.empty()) savePanel(app.input.PanelImagePaths[kPanelFrame], clean);
}

void restoreColorPanelBitmap(const AppState& app) {
  cv::Mat panel = loadPanel(app.input.PanelImagePaths[kPanelColor3]);
  if (panel.empty()) return;
  blankColorPanelArea(panel);
  savePanel(app.input.PanelImagePaths[kPanelColor3], panel);
}

void blankColorPanelArea(cv::Mat& panel) {
  const cv::Rect area =
      cv::Rect(cv::Point(6, 274), cv::Point(689, 479)) & cv::Rect(0, 0, panel.cols, panel.rows);
  if (area.area() > 0) panel(area).setTo(cv::Scalar(180, 180, 180));
}

}  // namespace zv
