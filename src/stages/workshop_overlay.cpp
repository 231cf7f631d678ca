#include "stages/workshop_overlay.h"

#include <opencv2/imgproc.hpp>

#include "panels/panel_drawing.h"
#include "panels/panel_window.h"
#include "panels/video_pointer.h"
#include "stages/overlay_settings.h"
#include "state/color_pick_tool.h"
#include "workshop/filter_pipeline.h"

namespace zv {

bool overlayToolOn(const AppState& app) {
  return app.WorkshopOverlayPanelOn || app.WorkshopColorPanelOn;
}

void startOverlayTools(PlacementPanelContext& placement) {
  AppState& app = *placement.app;
  const cv::Size frame(app.FrameWidthInt, app.FrameHeightInt);
  app.OverlayMask = initialOverlayMask(frame, app.WorkshopOverlayPanelOn != 0);
  if (app.WorkshopOverlayPanelOn) setPlacementStartValues(placement);
  if (app.WorkshopColorPanelOn) syncRowsFromSettings(app, PanelKey::kWorkshopColorKey);
}

void showOverlayWindow(PlacementPanelContext& placement, PanelContext& context, Windows& windows) {
  const AppState& app = *context.app;
  if (app.WorkshopOverlayPanelOn)
    showPlacementPanel(placement, windows);
  else if (app.WorkshopColorPanelOn)
    showPanelWindow(catalogPanel(PanelKey::kWorkshopColorKey, app), context, windows);
}

cv::Point framePointOf(const AppState& app, cv::Point shown) {
  return {static_cast<int>(static_cast<double>(shown.x) * app.FrameWidthInt / kOutputWidth),
          static_cast<int>(static_cast<double>(shown.y) * app.FrameHeightInt / kOutputHeight)};
}

void onWorkshopVideoPointer(int event, int x, int y, int flags, void* userdata) {
  auto* context = static_cast<VideoPointerContext*>(userdata);
  if (context == nullptr || context->app == nullptr) return;
  context->shownPointer = {x, y};
  const cv::Point inFrame = framePointOf(*context->app, {x, y});
  applyVideoPointer(*context->app, event, inFrame.x, inFrame.y, flags);
}

void applyMaskTools(AppState& app) {
  if (app.OverlayMask.empty()) return;
  paintMaskRectangle(app.OverlayMask, app.ClickRect, app.ClickRectState, app.MaskPaintValue);
  if (app.LeftDragging == 1)
    paintMaskBrush(app.OverlayMask, app.PointerPos, app.OverlayOpacity, app.MaskPaintValue);
}

void applyColorProbe(AppState& app, cv::Point pointer, const cv::Mat& picture, cv::Mat& display) {
  const cv::Point p = pointer;
  if (!cv::Rect({}, picture.size()).contains(p)) return;
  const cv::Vec3b c = picture.at<cv::Vec3b>(p);
  const std::string text = formatValue(c[2]) + "," + formatValue(c[1]) + "," + formatValue(c[0]);
  drawPanelText(display, text, p, 0.8);
  cv::putText(display, text, p + cv::Point(1, 1), cv::FONT_HERSHEY_COMPLEX_SMALL, 0.8,
              cv::Scalar(255, 255, 255), 1, cv::LINE_AA);
  if (app.ColorizeTool != kPickVideoColor) return;
  app.KeyRed = c[2];
  app.KeyGreen = c[1];
  app.KeyBlue = c[0];
  syncRowsFromSettings(app, PanelKey::kWorkshopColorKey);
  app.ColorizeTool = kNoColorPick;
}

}  // namespace zv
