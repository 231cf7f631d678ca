/*
 * Drives the placement panel's five slider rows. The shift rows hold shift plus the frame side, so
 * a range of 0 to 6 × side means shifts from -side to 5 × side. commitRows writes the rows back
 * into the panel settings. The maxima are refreshed before every start, draw and pointer event.
 * The mouse callback hands pointer events to the slider rows and toggles the mask-value box.
 * showPlacementPanel reloads the background on every call and installs that callback with the
 * context as userdata.
 */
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
  PanelRecords records = context.records;
  std::vector<SliderRow>& rows = context.rows.rows;
  // With a frame width of 640, the maximum is 3840 and row value 640 stands for no shift.
  rows[kShiftXRow].max = static_cast<int>(6 * records.input.FrameWidth);
  rows[kShiftYRow].max = static_cast<int>(6 * records.input.FrameHeight);
  rows[kScaleRow].max = 600;
  rows[kBrushRow].max = 30;
  rows[kToleranceRow].max = 255;
  // All five rows are active.
  context.rows.activeRows = kPlacementRows;
}

void setRow(PlacementPanelContext& context, int row, int value) {
  setRowValue(context.rows.rows[row], value, rowGeometry(context.rows, row));
}

void commitRows(PlacementPanelContext& context) {
  PanelRecords records = context.records;
  const std::vector<SliderRow>& rows = context.rows.rows;
  // With a width of 640, row value 0 commits shift -640 and row value 3840 commits 3200.
  records.panels.OverlayShiftX = rows[kShiftXRow].value - records.input.FrameWidthInt;
  records.panels.OverlayShiftY = rows[kShiftYRow].value - records.input.FrameHeightInt;
  records.panels.OverlayScalePercent = rows[kScaleRow].value;
  // The brush half size is committed into OverlayOpacity, which is the register drawIndicators
  // reads it back from.
  records.panels.OverlayOpacity = rows[kBrushRow].value;
  records.panels.KeyTolerance = rows[kToleranceRow].value;
}

// The box of the mask value, and a square of the brush's size in its well.
void drawIndicators(PanelRecords records, cv::Mat& image) {
  // The box is grey while the tools write 0 (open) and red while they write 1 (close).
  cv::rectangle(image, {9, 42}, {18, 51},
                records.panels.MaskPaintValue == 0 ? kOpensGrey : kClosesRed, cv::FILLED);
  const int r = records.panels.OverlayOpacity;
  // The square spans 2r pixels on each side around (731, 50), and a half size of 0 draws nothing.
  if (r > 0)
    cv::rectangle(image, {731 - r, 50 - r}, {731 + r - 1, 50 + r - 1}, kBrushGrey, cv::FILLED);
}

}  // namespace

void setPlacementStartValues(PlacementPanelContext& context) {
  PanelRecords records = context.records;
  // The maxima are set first so the rows have their ranges before any value is set.
  refreshPlacementMaxima(context);
  // A row value equal to the frame side commits a shift of 0.
  setRow(context, kShiftXRow, records.input.FrameWidthInt);
  setRow(context, kShiftYRow, records.input.FrameHeightInt);
  setRow(context, kScaleRow, 100);
  setRow(context, kBrushRow, 12);
  setRow(context, kToleranceRow, records.panels.KeyTolerance);
  // The mask tools start by writing 0, which opens pixels.
  records.panels.MaskPaintValue = 0;
  commitRows(context);
}

void drawPlacementPanel(PlacementPanelContext& context, cv::Mat& image) {
  refreshPlacementMaxima(context);
  // The raise happens before the commit, so a scale below 5 never reaches the settings.
  if (context.rows.rows[kScaleRow].value < kMinimumScale) setRow(context, kScaleRow, kMinimumScale);
  commitRows(context);
  drawSliderGroup(image, context.rows);
  drawIndicators(context.records, image);
}

void onOverlayPanelMouse(int event, int x, int y, int flags, void* userdata) {
  auto* base = static_cast<PanelContext*>(userdata);
  // A callback without userdata does nothing.
  if (base == nullptr) return;
  auto& context = static_cast<PlacementPanelContext&>(*base);
  PanelRecords records = context.records;
  refreshPlacementMaxima(context);
  records.interaction.HitId = records.interaction.OverlayMap.at(x, y);
  // Releasing the left button ends any drag and does nothing else.
  if (event == kLeftUp) {
    records.interaction.DragState = 0;
    return;
  }
  GroupRowActions rows(context.rows, kPlacementRows);
  // The slider rows take the event first. Only an event they leave is checked against the box.
  if (applyRowPointer(records.interaction.DragState, event, x, flags, records.interaction.HitId,
                      rows))
    return;
  if (event == kLeftDown && records.interaction.HitId == kMaskValueBox)
    records.panels.MaskPaintValue = !records.panels.MaskPaintValue;
}

bool showPlacementPanel(PlacementPanelContext& context, Windows& windows) {
  PanelRecords records = context.records;
  const std::string& path = records.input.PanelImagePaths[kPanelOverlay2];
  cv::Mat image = cv::imread(path, cv::IMREAD_COLOR);
  if (image.empty()) {
    // The message is printed only at the first failed load. The flag stays set, so later failures
    // return false silently.
    if (!records.interaction.PanelBackgroundMissing[kPanelOverlay2])
      std::cout << "The panel \"" << kOverlayWindowTitle << "\" cannot be shown: its picture "
                << path << " could not be loaded." << std::endl;
    records.interaction.PanelBackgroundMissing[kPanelOverlay2] = 1;
    return false;
  }
  drawPlacementPanel(context, image);
  windows.show(kOverlayWindowTitle, image);
  windows.setMouseCallback(kOverlayWindowTitle, onOverlayPanelMouse, &context);
  return true;
}

}  // namespace zv
