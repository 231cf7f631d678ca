/*
 * Sets start values for the stabilization settings, then repeats passes that draw the preview on
 * the saved first frame, show the settings panel and clamp the settings. Clamps that change a
 * value resync the panel rows, so the knobs match the settings. The loop ends on a key or a close
 * request.
 */
#include "stages/stabilization_stage.h"

#include <algorithm>
#include <opencv2/imgcodecs.hpp>

#include "panels/panel_context.h"
#include "panels/panel_window.h"
#include "stabilization/stabilization_marks.h"
#include "state/run_file_names.h"

namespace zv {

namespace {

// True for the zoom-and-rotation run mode, or for any run mode with ZoomRotationOn set.
bool zoomRotationMethod(const AppState& app) {
  return app.options.RunMode == kStabilizationZoomRotation || app.options.ZoomRotationOn;
}

void setStartValues(AppState& app) {
  const bool zoomRotation = zoomRotationMethod(app);
  // The zoom and rotation margins leave 150 pixels on each side of the
  // centre; a frame smaller than that gets no margin rather than a negative one.
  app.panels.StabParam1 =
      zoomRotation ? std::max(0, static_cast<int>(app.input.FrameWidth * 0.5 - 1 - 150)) : 20;
  // Height 480 gives 480*0.5 - 1 - 150 = 89; height 200 gives -51, clamped to 0.
  app.panels.StabParam2 =
      zoomRotation ? std::max(0, static_cast<int>(app.input.FrameHeight * 0.5 - 1 - 150)) : 20;
  app.panels.SampleStep = app.options.RunMode == kStabilizationZoomRotation ? 15 : 10;
  app.panels.SearchStep = 4;
  // In the zoom-and-rotation mode StabParam8, the drift limit of the preview, keeps its value.
  if (app.options.RunMode != kStabilizationZoomRotation) app.panels.StabParam8 = 100;
  app.panels.StabParam5 = 150;
  app.panels.StabParam6 = 5;
  app.panels.StabParam7 = 3;
  app.panels.StabParam9 = 5.0f;
  app.panels.StabParam10 = 30;
  app.panels.StabParam11 = 9;
  app.panels.StabParam12 = 0;
  // Pushes the new values into the panel's rows so the knobs start where the settings are.
  syncRowsFromSettings(panelRecords(app), PanelKey::kStabilization);
}

StabilizationPreview previewOf(const AppState& app) {
  StabilizationPreview p;
  p.frameWidth = app.input.FrameWidth;
  p.frameHeight = app.input.FrameHeight;
  p.marginX = app.panels.StabParam1;
  p.marginY = app.panels.StabParam2;
  p.driftLimit = app.panels.StabParam8;
  p.angle = app.panels.StabParam9;
  p.invert = app.options.StabInvertOn != 0;
  p.zoomRotation = app.options.RunMode == kStabilizationZoomRotation;
  p.clicked = app.interaction.ClickRect;
  return p;
}

// Raises a setting to its floor; true when it changed.
bool atLeast(int& setting, int floor) {
  if (setting >= floor) return false;
  setting = floor;
  return true;
}

bool atMost(int& setting, int ceiling) {
  if (setting <= ceiling) return false;
  setting = ceiling;
  return true;
}

// The frame loop divides by the sample spacing and steps by the search step.
bool keepStepsPositive(AppState& app) {
  // Both calls run before the results are combined, so short-circuit evaluation cannot skip the
  // second floor.
  const bool sample = atLeast(app.panels.SampleStep, 1);
  const bool search = atLeast(app.panels.SearchStep, 1);
  return sample || search;
}

// With the zoom and rotation method the margins stay inside the
// reference area (overhangs at most half of it).
bool holdMarginsToReference(AppState& app) {
  if (app.options.RunMode != kStabilizationZoomRotation) return false;
  const int w = app.interaction.ClickRect.right - app.interaction.ClickRect.left;
  const int h = app.interaction.ClickRect.bottom - app.interaction.ClickRect.top;
  if (app.options.StabInvertOn) {
    // Inverted, each margin is at most half the reference size, e.g. a 100-pixel-wide rectangle
    // caps StabParam1 at 50.
    const bool x = atMost(app.panels.StabParam1, w / 2);
    const bool y = atMost(app.panels.StabParam2, h / 2);
    return x || y;
  }
  bool changed = false;
  // Otherwise the margin is bounded by the gap from frame centre to rectangle edge: width 640 and
  // a 200-pixel rectangle give 640*0.5 - 1 - 100 - 1 = 218.
  if (app.panels.StabParam1 > app.input.FrameWidth * 0.5 - 1 - w * 0.5 - 2) {
    app.panels.StabParam1 = static_cast<int>(app.input.FrameWidth * 0.5 - 1 - w * 0.5 - 1);
    changed = true;
  }
  if (app.panels.StabParam2 > app.input.FrameHeight * 0.5 - 1 - h * 0.5 - 2) {
    app.panels.StabParam2 = static_cast<int>(app.input.FrameHeight * 0.5 - 1 - h * 0.5 - 1);
    changed = true;
  }
  return changed;
}

// The floors of the zoom and rotation settings.
bool keepZoomRotationFloors(AppState& app) {
  if (!app.options.ZoomRotationOn) return false;
  // Applied in any run mode with ZoomRotationOn; the reference mode also floors StabParam11 and
  // StabParam8.
  bool changed = atLeast(app.panels.StabParam5, 40);
  changed = atLeast(app.panels.StabParam10, 12) || changed;
  if (app.options.RunMode == kStabilizationReference) {
    changed = atLeast(app.panels.StabParam11, 1) || changed;
    changed = atLeast(app.panels.StabParam8, 10) || changed;
  }
  return changed;
}

void runPass(AppState& app, Windows& windows, PanelContext& context) {
  // Reread on each pass so the marks go onto a fresh copy; a missing file leaves the window as it
  // was.
  cv::Mat preview = cv::imread(app.input.WorkDir + "/" + kFirstFrameFile, cv::IMREAD_COLOR);
  if (!preview.empty()) {
    drawStabilizationPreview(preview, previewOf(app));
    windows.show("Video", preview);
  }
  // Step floors come before the panel is shown, so the panel displays clamped steps; the checks
  // after it catch this pass's edits.
  if (keepStepsPositive(app)) syncRowsFromSettings(panelRecords(app), PanelKey::kStabilization);
  showPanelWindow(catalogPanel(PanelKey::kStabilization, app.options), context, windows);
  const bool margins = holdMarginsToReference(app);
  const bool floors = keepZoomRotationFloors(app);
  if (margins || floors) syncRowsFromSettings(panelRecords(app), PanelKey::kStabilization);
}

}  // namespace

void runStabilizationStage(AppState& app, Windows& windows, Platform& platform) {
  PanelContext context{panelRecords(app), &platform};
  setStartValues(app);
  do {
    runPass(app, windows, context);
  } while (windows.waitKey(10) == -1 && !windows.closeRequested());
  windows.destroyAll();
}

}  // namespace zv
