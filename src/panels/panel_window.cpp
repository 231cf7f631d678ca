/*
 * Maps each panel key to its window title, background, redraw routine and pointer callback. A
 * panel is shown by reading its background from disk, drawing the live state over it, showing the
 * window and installing the callback. Because the background is reloaded on each pass, nothing
 * drawn in an earlier pass stays on the image.
 */
#include "panels/panel_window.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "panels/panel_mouse.h"
#include "panels/panel_routines.h"

namespace zv {

PanelWindow catalogPanel(PanelKey key, const StartOptions& options) {
  switch (key) {
    case PanelKey::kColorBox:
      return {"settings", colorBoxBackground(options), drawColorBoxPanel, onSettingsPanelMouse};
    case PanelKey::kEdges:
      return {"settings", kPanelCanny, drawEdgePanel, onSettingsPanelMouse};
    case PanelKey::kTemplate:
      return {"settings", kPanelTemp, drawTemplatePanel, onTemplatePanelMouse};
    case PanelKey::kBlockMatcher:
      return {"settings", kPanelTemp2, drawBlockMatcherPanel, onSettingsPanelMouse};
    case PanelKey::kMultiPoint:
      return {"settings", multiPointBackground(options), drawMultiPointPanel, onSettingsPanelMouse};
    case PanelKey::kStabilization:
      return {"stabilization settings", stabilizationBackground(options), drawStabilizationPanel,
              onSettingsPanelMouse};
    case PanelKey::kGrainSize:
      return {"grain size", kPanelMosaic, drawColorPanel, onColorPanelMouse};
    case PanelKey::kMagnifyObject:
      return {"magnify object", kPanelMagnify, drawColorPanel, onColorPanelMouse};
    case PanelKey::kColorSettings:
      return {"color settings", kPanelColor, drawColorPanel, onColorPanelMouse};
    case PanelKey::kColorizeSettings:
      // The title is the same in both cases, but the second colour mode gets its own background.
      return {"colorize settings",
              options.RunMode == kSecondColorMode ? kPanelColor3 : kPanelColor2, drawColorPanel,
              onColorPanelMouse};
    case PanelKey::kOverlaySettings:
      return {"overlay settings", kPanelOverlay, drawColorPanel, onColorPanelMouse};
    // The workshop's colour key reuses the overlay title with the background of "color settings".
    case PanelKey::kWorkshopColorKey:
      return {"overlay settings", kPanelColor, drawColorPanel, onColorPanelMouse};
  }
  // Only a value outside the enum reaches this line, which falls back to the template panel.
  return {"settings", kPanelTemp, drawTemplatePanel, onTemplatePanelMouse};
}

bool showPanelWindow(const PanelWindow& panel, PanelContext& context, Windows& windows,
                     const std::function<void(cv::Mat&)>& annotate) {
  PanelRecords records = context.records;
  const std::string& path = records.input.PanelImagePaths[panel.background];
  cv::Mat image = cv::imread(path, cv::IMREAD_COLOR);
  if (image.empty()) {
    // PanelBackgroundMissing limits the console report to once per background. Later passes fail
    // quietly but still return false.
    if (!records.interaction.PanelBackgroundMissing[panel.background])
      std::cout << "The panel \"" << panel.title << "\" cannot be shown: its picture " << path
                << " could not be loaded." << std::endl;
    records.interaction.PanelBackgroundMissing[panel.background] = 1;
    return false;
  }
  // Drawing before annotate lets a stage's note sit over the panel's controls.
  panel.draw(records, image);
  if (annotate) annotate(image);
  windows.show(panel.title, image);
  // The callback is installed again on every successful show with the context's address, so the
  // context must outlive the window.
  windows.setMouseCallback(panel.title, panel.callback, &context);
  return true;
}

}  // namespace zv
