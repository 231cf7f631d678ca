#include "stages/centroid_previews.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "engine/centroid_run_tracker.h"
#include "panels/panel_context.h"
#include "panels/panel_window.h"
#include "stages/plan_from_app.h"

namespace zv {

namespace {

PanelKey panelOf(const AppState& app) {
  return app.options.RunMode == kEdgeTracking ? PanelKey::kEdges : PanelKey::kColorBox;
}

// The three plausibility limits start where threshold tracking wants them.
void setStartValues(AppState& app) {
  if (app.options.RunMode == kThresholdTracking) {
    app.panels.PlausibilityLimitA = 3;
    app.panels.PlausibilityLimitB = 20;
    app.panels.PlausibilityPercent = 50;
  }
  syncRowsFromSettings(panelRecords(app), panelOf(app));
}

// The mask of the settings of this pass over the clicked area; in overlay
// runs the last pass's object height becomes the reference of the run.
void showPreview(AppState& app, Windows& windows, const cv::Mat& frame) {
  const CentroidPreview p = previewMask(centroidMask(trackerPlanFromApp(app), frame),
                                        clickedArea(objectPlanFromApp(app)));
  if (app.options.OverlayOn) app.tracking.ReferenceHeight = p.referenceHeight;
  windows.show("Result", p.image);
}

}  // namespace

void runCentroidPreviewStage(AppState& app, Windows& windows, Platform& platform) {
  const cv::Mat frame = cv::imread(app.input.WorkDir + "/image.bmp", cv::IMREAD_COLOR);
  if (frame.empty()) {
    std::cout << "The preview cannot show image.bmp of " << app.input.WorkDir << "." << std::endl;
    return;
  }
  PanelContext context{panelRecords(app), &platform};
  const PanelWindow panel = catalogPanel(panelOf(app), app.options);
  setStartValues(app);
  do {
    showPanelWindow(panel, context, windows);
    windows.show("Capture", frame);
    showPreview(app, windows, frame);
  } while (windows.waitKey(10) == -1 && !windows.closeRequested());
  windows.destroyAll();
}

}  // namespace zv
