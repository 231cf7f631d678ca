/*
 * Runs the workshop's overlay tools on each pass. It sets up the mask and the colour rows, chooses
 * the panel to show, maps pointer events in "video" into frame pixels, and applies the mask
 * painting and the colour probe. Each function works through PanelRecords, whose members are
 * references, so a copy passed by value still edits the run's record.
 */
#include "stages/workshop_overlay.h"

#include <opencv2/imgproc.hpp>

#include "panels/panel_drawing.h"
#include "panels/panel_window.h"
#include "panels/video_pointer.h"
#include "stages/overlay_settings.h"
#include "state/color_pick_tool.h"
#include "workshop/filter_pipeline.h"

namespace zv {

bool overlayToolOn(const StartOptions& options) {
  return options.WorkshopOverlayPanelOn || options.WorkshopColorPanelOn;
}

void startOverlayTools(PlacementPanelContext& placement) {
  PanelRecords records = placement.records;
  const cv::Size frame(records.input.FrameWidthInt, records.input.FrameHeightInt);
  records.storage.OverlayMask =
      initialOverlayMask(frame, records.options.WorkshopOverlayPanelOn != 0);
  if (records.options.WorkshopOverlayPanelOn) setPlacementStartValues(placement);
  if (records.options.WorkshopColorPanelOn)
    syncRowsFromSettings(records, PanelKey::kWorkshopColorKey);
}

void showOverlayWindow(PlacementPanelContext& placement, PanelContext& context, Windows& windows) {
  const StartOptions& options = context.records.options;
  // When both switches are set, the placement panel wins and the colour panel is not shown.
  if (options.WorkshopOverlayPanelOn)
    showPlacementPanel(placement, windows);
  else if (options.WorkshopColorPanelOn)
    showPanelWindow(catalogPanel(PanelKey::kWorkshopColorKey, context.records.options), context,
                    windows);
}

// Scaled in double before truncation: with a 1920 x 1080 frame, the shown point (320, 256) becomes
// (960, 540).
cv::Point framePointOf(const InputState& input, cv::Point shown) {
  return {static_cast<int>(static_cast<double>(shown.x) * input.FrameWidthInt / kOutputWidth),
          static_cast<int>(static_cast<double>(shown.y) * input.FrameHeightInt / kOutputHeight)};
}

void onWorkshopVideoPointer(int event, int x, int y, int flags, void* userdata) {
  auto* context = static_cast<VideoPointerContext*>(userdata);
  if (context == nullptr) return;
  context->shownPointer = {x, y};
  const cv::Point inFrame = framePointOf(context->records.input, {x, y});
  applyVideoPointer(context->records, event, inFrame.x, inFrame.y, flags);
}

void applyMaskTools(PanelRecords records) {
  // An empty mask, as before startOverlayTools has run, leaves both tools idle.
  if (records.storage.OverlayMask.empty()) return;
  paintMaskRectangle(records.storage.OverlayMask, records.interaction.ClickRect,
                     records.interaction.ClickRectState, records.panels.MaskPaintValue);
  // The rectangle is written again on every pass while it is complete; the brush paints at
  // PointerPos only while LeftDragging is 1.
  if (records.interaction.LeftDragging == 1)
    paintMaskBrush(records.storage.OverlayMask, records.interaction.PointerPos,
                   records.panels.OverlayOpacity, records.panels.MaskPaintValue);
}

void applyColorProbe(PanelRecords records, cv::Point pointer, const cv::Mat& picture,
                     cv::Mat& display) {
  const cv::Point p = pointer;
  // The starting pointer (-1, -1), or any point off the picture, draws nothing.
  if (!cv::Rect({}, picture.size()).contains(p)) return;
  const cv::Vec3b c = picture.at<cv::Vec3b>(p);
  // Channels 2, 1 and 0 of the BGR pixel, so the text reads red, green, blue.
  const std::string text = formatValue(c[2]) + "," + formatValue(c[1]) + "," + formatValue(c[0]);
  drawPanelText(display, text, p, 0.8);
  cv::putText(display, text, p + cv::Point(1, 1), cv::FONT_HERSHEY_COMPLEX_SMALL, 0.8,
              cv::Scalar(255, 255, 255), 1, cv::LINE_AA);
  if (records.interaction.ColorizeTool != kPickVideoColor) return;
  records.panels.KeyRed = c[2];
  records.panels.KeyGreen = c[1];
  records.panels.KeyBlue = c[0];
  syncRowsFromSettings(records, PanelKey::kWorkshopColorKey);
  // Reset after one take, so a single Ctrl + right click sets the key once and later passes only
  // show the probe.
  records.interaction.ColorizeTool = kNoColorPick;
}

}  // namespace zv
