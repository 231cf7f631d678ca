/*
 * Runs the interactive multi-point set-up on the first frame of the work directory. The settings
 * panel and a preview are redrawn in a loop until a key is pressed or a window is asked to close.
 * Each pass turns the current panel values into preview options and stores the preview's object
 * height as the run's reference height. The pass then shows the mask and a brightness-limited copy
 * of the frame.
 */
#include "stages/multi_point_stage.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "panels/panel_context.h"
#include "panels/panel_window.h"
#include "state/run_file_names.h"
#include "state/work_dir.h"
#include "tracking/multi_point_setup.h"

namespace zv {

namespace {

// Only a finished click rectangle (state 2) with positive width and height counts, and anything
// else gives an empty rect. For example, left 10 and right 30 give width 20, while left 10 and
// right 10 give nothing.
cv::Rect clickedRect(const AppState& app) {
  const ClickRectangle& r = app.interaction.ClickRect;
  if (app.interaction.ClickRectState != 2 || r.right <= r.left || r.bottom <= r.top) return {};
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

MultiPointPreviewOptions previewOptions(const AppState& app) {
  MultiPointPreviewOptions o;
  o.mask = {app.options.MultiPointVariant, app.options.BrightObjectOn != 0,
            app.panels.MultiPointParam1};
  o.clicked = clickedRect(app);
  // The circle needs both slope options on.
  o.circleOn = app.options.SlopeMassOn && app.options.SlopeMassExtraOn;
  o.circleCentre = {app.panels.MultiPointParam3, app.panels.MultiPointParam4};
  o.circleRadius = app.panels.MultiPointParam2;
  return o;
}

// One pass: the mask of this pass's settings in "Result", whose object height
// becomes the reference of the run, and the frame in "Capture", which says
// when the absolute threshold was put back to 255.
void showPreview(AppState& app, Windows& windows, const cv::Mat& frame) {
  const MultiPointPreview preview = previewMultiPoint(frame, previewOptions(app));
  app.tracking.ReferenceHeight = preview.referenceHeight;
  // The clone keeps enforceBrightnessLimit off the frame that the next pass reuses.
  cv::Mat capture = frame.clone();
  enforceBrightnessLimit(app.options.MultiPointVariant, app.panels.MultiPointParam1, capture,
                         app.input.FrameHeight);
  windows.show("Capture", capture);
  windows.show("Result", preview.image);
}

}  // namespace

void runMultiPointStage(AppState& app, Windows& windows, Platform& platform) {
  const cv::Mat frame =
      cv::imread(workDirFile(app.input.WorkDir, kFirstFrameFile), cv::IMREAD_COLOR);
  if (frame.empty()) {
    std::cout << "The multi-point set-up cannot show image.bmp of " << app.input.WorkDir << "."
              << std::endl;
    return;
  }
  // The distance bound follows the frame size and is set before the panel is built from the
  // settings.
  app.panels.MultiPointDistanceBound =
      largestSearchRadius(app.input.FrameWidth, app.input.FrameHeight);
  PanelContext context{panelRecords(app), &platform};
  const PanelWindow panel = catalogPanel(PanelKey::kMultiPoint, app.options);
  // The rows are synced from the settings once, before the loop, so the loop keeps whatever the
  // user changes in the panel.
  syncRowsFromSettings(panelRecords(app), PanelKey::kMultiPoint);
  do {
    showPanelWindow(panel, context, windows);
    showPreview(app, windows, frame);
  } while (windows.waitKey(10) == -1 && !windows.closeRequested());
  windows.destroyAll();
}

}  // namespace zv
