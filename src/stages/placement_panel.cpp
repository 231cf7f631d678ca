#include "stages/placement_panel.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "panels/drag_machine.h"
#include "panels/panel_drawing.h"
#include "panels/slider_geometry.h"

namespace zv {
namespace {

enum PlacementRow : int { kShiftXRow = 0, kShiftYRow, kScaleRow, kBrushRow, kToleranceRow };

constexpr int kMinimumScale = 5;
const cv::Scalar kOpensGrey(180, 180, 180);
const cv::Scalar kClosesRed(0, 0, 255);
const cv::Scalar kBrushGrey(220, 220, 220);

// The maxima follow the frame size: the picture may be shifted from one frame
// side before the frame to five frame sides past it.
void refreshPlacementMaxima(PlacementPanelContext& context) {
  const AppState& app = *context.app;
  std::vector<SliderRow>& rows = context.rows.rows;
  rows[kShiftXRow].max = static_cast<int>(6 * app.input.FrameWidth);
  rows[kShiftYRow].max = static_cast<int>(6 * app.input.FrameHeight);
  rows[kScaleRow].max = 600;
  rows[kBrushRow].max = 30;
  rows[kToleranceRow].max = 255;
  context.rows.activeRows = kPlacementRows;
}

void setRow(PlacementPanelContext& context, int row, int value) {
  setRowValue(context.rows.rows[row], value, rowGeometry(context.rows, row));
}

void commitRows(PlacementPanelContext& context) {
  AppState& app = *context.app;
  const std::vector<SliderRow>& rows = context.rows.rows;
  app.panels.OverlayShiftX = rows[kShiftXRow].value - app.input.FrameWidthInt;
  app.panels.OverlayShiftY = rows[kShiftYRow].value - app.input.FrameHeightInt;
  app.panels.OverlayScalePercent = rows[kScaleRow].value;
  app.panels.OverlayOpacity = rows[kBrushRow].value;
  app.panels.KeyTolerance = rows[kToleranceRow].value;
}

// The box of the mask value, and a square of the brush's size in its well.
void drawIndicators(const AppState& app, cv::Mat& image) {
  cv::rectangle(image, {9, 42}, {18, 51}, app.panels.MaskPaintValue == 0 ? kOpensGrey : kClosesRed,
                cv::FILLED);
  const int r = app.panels.OverlayOpacity;
  if (r > 0)
    cv::rectangle(image, {731 - r, 50 - r}, {731 + r - 1, 50 + r - 1}, kBrushGrey, cv::FILLED);
}

}  // namespace

void setPlacementStartValues(PlacementPanelContext& context) {
  AppState& app = *context.app;
  refreshPlacementMaxima(context);
  setRow(context, kShiftXRow, app.input.FrameWidthInt);
  setRow(context, kShiftYRow, app.input.FrameHeightInt);
  setRow(context, kScaleRow, 100);
  setRow(context, kBrushRow, 12);
  setRow(context, kToleranceRow, app.panels.KeyTolerance);
  app.panels.MaskPaintValue = 0;
  commitRows(context);
}

void drawPlacementPanel(PlacementPanelContext& context, cv::Mat& image) {
  refreshPlacementMaxima(context);
  if (context.rows.rows[kScaleRow].value < kMinimumScale) setRow(context, kScaleRow, kMinimumScale);
  commitRows(context);
  drawSliderGroup(image, context.rows);
  drawIndicators(*context.app, image);
}

void onOverlayPanelMouse(int event, int x, int y, int flags, void* userdata) {
  auto* base = static_cast<PanelContext*>(userdata);
  if (base == nullptr || base->app == nullptr) return;
  auto& context = static_cast<PlacementPanelContext&>(*base);
  AppState& app = *context.app;
  refreshPlacementMaxima(context);
  app.interaction.HitId = app.interaction.OverlayMap.at(x, y);
  if (event == kLeftUp) {
    app.interaction.DragState = 0;
    return;
  }
  GroupRowActions rows(context.rows, kPlacementRows);
  if (applyRowPointer(app.interaction.DragState, event, x, flags, app.interaction.HitId, rows))
    return;
  if (event == kLeftDown && app.interaction.HitId == kMaskValueBox)
    app.panels.MaskPaintValue = !app.panels.MaskPaintValue;
}

bool showPlacementPanel(PlacementPanelContext& context, Windows& windows) {
  AppState& app = *context.app;
  const std::string& path = app.input.PanelImagePaths[kPanelOverlay2];
  cv::Mat image = cv::imread(path, cv::IMREAD_COLOR);
  if (image.empty()) {
    if (!app.interaction.PanelBackgroundMissing[kPanelOverlay2])
      std::cout << "The panel \"" << kOverlayWindowTitle << "\" cannot be shown: its picture "
                << path << " could not be loaded." << std::endl;
    app.interaction.PanelBackgroundMissing[kPanelOverlay2] = 1;
    return false;
  }
  drawPlacementPanel(context, image);
  windows.show(kOverlayWindowTitle, image);
  windows.setMouseCallback(kOverlayWindowTitle, onOverlayPanelMouse, &context);
  return true;
}

}  // namespace zv
