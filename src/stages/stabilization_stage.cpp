#include "stages/stabilization_stage.h"

#include <algorithm>
#include <opencv2/imgcodecs.hpp>

#include "panels/panel_context.h"
#include "panels/panel_window.h"
#include "stabilization/stabilization_marks.h"
#include "state/run_file_names.h"

namespace zv {

namespace {

bool zoomRotationMethod(const AppState& app) {
  return app.RunMode == kStabilizationZoomRotation || app.ZoomRotationOn;
}

void setStartValues(AppState& app) {
  const bool zoomRotation = zoomRotationMethod(app);
  // The zoom and rotation margins leave 150 pixels on each side of the
  // centre; a frame smaller than that gets no margin rather than a negative one.
  app.StabParam1 =
      zoomRotation ? std::max(0, static_cast<int>(app.FrameWidth * 0.5 - 1 - 150)) : 20;
  app.StabParam2 =
      zoomRotation ? std::max(0, static_cast<int>(app.FrameHeight * 0.5 - 1 - 150)) : 20;
  app.SampleStep = app.RunMode == kStabilizationZoomRotation ? 15 : 10;
  app.SearchStep = 4;
  if (app.RunMode != kStabilizationZoomRotation) app.StabParam8 = 100;
  app.StabParam5 = 150;
  app.StabParam6 = 5;
  app.StabParam7 = 3;
  app.StabParam9 = 5.0f;
  app.StabParam10 = 30;
  app.StabParam11 = 9;
  app.StabParam12 = 0;
  syncRowsFromSettings(app, PanelKey::kStabilization);
}

StabilizationPreview previewOf(const AppState& app) {
  StabilizationPreview p;
  p.frameWidth = app.FrameWidth;
  p.frameHeight = app.FrameHeight;
  p.marginX = app.StabParam1;
  p.marginY = app.StabParam2;
  p.driftLimit = app.StabParam8;
  p.angle = app.StabParam9;
  p.invert = app.StabInvertOn != 0;
  p.zoomRotation = app.RunMode == kStabilizationZoomRotation;
  p.clicked = app.ClickRect;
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
  const bool sample = atLeast(app.SampleStep, 1);
  const bool search = atLeast(app.SearchStep, 1);
  return sample || search;
}

// With the zoom and rotation method the margins stay inside the
// reference area (overhangs at most half of it).
bool holdMarginsToReference(AppState& app) {
  if (app.RunMode != kStabilizationZoomRotation) return false;
  const int w = app.ClickRect.right - app.ClickRect.left;
  const int h = app.ClickRect.bottom - app.ClickRect.top;
  if (app.StabInvertOn) {
    const bool x = atMost(app.StabParam1, w / 2);
    const bool y = atMost(app.StabParam2, h / 2);
    return x || y;
  }
  bool changed = false;
  if (app.StabParam1 > app.FrameWidth * 0.5 - 1 - w * 0.5 - 2) {
    app.StabParam1 = static_cast<int>(app.FrameWidth * 0.5 - 1 - w * 0.5 - 1);
    changed = true;
  }
  if (app.StabParam2 > app.FrameHeight * 0.5 - 1 - h * 0.5 - 2) {
    app.StabParam2 = static_cast<int>(app.FrameHeight * 0.5 - 1 - h * 0.5 - 1);
    changed = true;
  }
  return changed;
}

// The floors of the zoom and rotation settings.
bool keepZoomRotationFloors(AppState& app) {
  if (!app.ZoomRotationOn) return false;
  bool changed = atLeast(app.StabParam5, 40);
  changed = atLeast(app.StabParam10, 12) || changed;
  if (app.RunMode == kStabilizationReference) {
    changed = atLeast(app.StabParam11, 1) || changed;
    changed = atLeast(app.StabParam8, 10) || changed;
  }
  return changed;
}

void runPass(AppState& app, Windows& windows, PanelContext& context) {
  cv::Mat preview = cv::imread(app.WorkDir + "/" + kFirstFrameFile, cv::IMREAD_COLOR);
  if (!preview.empty()) {
    drawStabilizationPreview(preview, previewOf(app));
    windows.show("Video", preview);
  }
  if (keepStepsPositive(app)) syncRowsFromSettings(app, PanelKey::kStabilization);
  showPanelWindow(catalogPanel(PanelKey::kStabilization, app), context, windows);
  const bool margins = holdMarginsToReference(app);
  const bool floors = keepZoomRotationFloors(app);
  if (margins || floors) syncRowsFromSettings(app, PanelKey::kStabilization);
}

}  // namespace

void runStabilizationStage(AppState& app, Windows& windows, Platform& platform) {
  PanelContext context{&app, &platform};
  setStartValues(app);
  do {
    runPass(app, windows, context);
  } while (windows.waitKey(10) == -1 && !windows.closeRequested());
  windows.destroyAll();
}

}  // namespace zv
