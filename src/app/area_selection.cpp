#include "app/area_selection.h"

#include <iostream>
#include <opencv2/imgproc.hpp>

#include "app/area_rules.h"
#include "effects/effect_box.h"
#include "effects/effect_previews.h"
#include "engine/set_up_pictures.h"
#include "media/deinterlace.h"
#include "media/frame_grabber.h"
#include "panels/frames_window.h"
#include "panels/panel_context.h"
#include "panels/panel_window.h"
#include "panels/rectangle_rules.h"
#include "panels/video_pointer.h"
#include "stages/run_frames.h"

namespace zv {

namespace {

const cv::Scalar kRed(0, 0, 255), kGreen(0, 255, 0), kBlack(0, 0, 0), kWhite(255, 255, 255);

struct AreaStage {
  AreaStage(AppState& a, Windows& w, Platform& p)
      : app(a), windows(w), context{panelRecords(a), &p} {}
  AppState& app;
  Windows& windows;
  PanelContext context;
  FrameGrabber grabber{kGrabberFrame};
  cv::Mat clean;  // the frame of the last pass, field-corrected, without marks
};

// The frame at CurrentFrame, extracted only when it changed, one field
// scaled back with Deinterlace.
void loadFrame(AreaStage& s) {
  AppState& app = s.app;
  cv::Mat frame = loadSetUpFrame(app.input, s.grabber, app.tracking.CurrentFrame);
  if (frame.empty()) return;  // the previous frame stays on show
  s.clean = app.options.Deinterlace ? deinterlaceFrame(frame, app.options.FieldOrder) : frame;
}

bool frameMarked(const AppState& app) {
  const std::vector<int>& marks = app.storage.PerFrameFlags[0];
  return app.tracking.CurrentFrame >= 0 &&
         app.tracking.CurrentFrame < static_cast<int>(marks.size()) &&
         marks[app.tracking.CurrentFrame] == 1;
}

EffectPreviewInput previewInput(const AppState& app) {
  EffectPreviewInput in;
  in.mosaicOn = app.options.MosaicOn;
  in.mosaicGrain = app.panels.MosaicGrain;
  in.magnifyMode = app.options.MagnifyMode;
  in.magnifyFactor = app.panels.MagnifyFactor;
  in.first = {app.interaction.ClickRect.left, app.interaction.ClickRect.top};
  in.second = {app.interaction.ClickRect.right, app.interaction.ClickRect.bottom};
  in.complete = app.interaction.ClickRectState == 2;
  in.binocularPreviewOn = app.interaction.MagnifierPreviewOn;
  return in;
}

void drawPrompt(cv::Mat& display, const std::string& text, int frameHeight) {
  if (text.empty()) return;
  cv::putText(display, text, {9, frameHeight - 11}, cv::FONT_HERSHEY_COMPLEX_SMALL, 0.6, kBlack, 1,
              cv::LINE_AA);
  cv::putText(display, text, {10, frameHeight - 10}, cv::FONT_HERSHEY_COMPLEX_SMALL, 0.6, kWhite, 1,
              cv::LINE_AA);
}

// The marked frame's X, the effect previews, the target
// cross, the rectangle and the prompt.
cv::Mat displayImage(const AppState& app, const cv::Mat& clean) {
  cv::Mat display = clean.clone();
  const SideBox& b = app.input.CentreBox;
  if (frameMarked(app)) {
    cv::line(display, {b.left, b.top}, {b.right, b.bottom}, kRed, 2, cv::LINE_8);
    cv::line(display, {b.right, b.top}, {b.left, b.bottom}, kRed, 2, cv::LINE_8);
  }
  drawEffectPreviews(display, previewInput(app));
  const cv::Point t = app.tracking.TargetPoint,
                  first(app.interaction.ClickRect.left, app.interaction.ClickRect.top);
  if (app.tracking.TargetPointSet) {
    cv::line(display, t - cv::Point(15, 0), t + cv::Point(15, 0), kRed, 1, cv::LINE_8);
    cv::line(display, t - cv::Point(0, 15), t + cv::Point(0, 15), kRed, 1, cv::LINE_8);
  }
  if (app.interaction.ClickRectState == 1 && app.interaction.ClickRect.left > -1)
    cv::rectangle(display, first, app.interaction.PointerPos, kGreen, 1, cv::LINE_8);
  if (app.interaction.ClickRectState == 2)
    cv::rectangle(display, first,
                  {app.interaction.ClickRect.right, app.interaction.ClickRect.bottom}, kGreen, 1,
                  cv::LINE_8);
  drawPrompt(display, areaPrompt(app.options, app.interaction.ClickRect),
             static_cast<int>(app.input.FrameHeight));
  return display;
}

void showPanel(AreaStage& s, PanelKey key) {
  showPanelWindow(catalogPanel(key, s.app.options), s.context, s.windows);
}

// The frames window, the effect panels and "video" with its marks (the
// frame grabber records the frame it loaded).
void showWindows(AreaStage& s) {
  AppState& app = s.app;
  showFramesWindow(s.context, s.windows);
  if (app.options.MosaicOn) showPanel(s, PanelKey::kGrainSize);
  if (app.options.MagnifyMode != kMagnifyOff) showPanel(s, PanelKey::kMagnifyObject);
  s.windows.show("video", displayImage(app, s.clean));
  s.windows.setMouseCallback("video", onVideoPointer, &s.context);
  if (app.interaction.MoveClickSet) {
    s.windows.move("video", app.interaction.MoveClickPoint.x - app.tracking.TargetPoint.x,
                   app.interaction.MoveClickPoint.y - app.tracking.TargetPoint.y);
    app.interaction.MoveClickSet = 0;
  }
}

// Passes until a key. A key while only the first corner is set is ignored:
// the rectangle has no second corner yet, so no area could be cut. A key
// with a rectangle too small for the run is refused with a message.
void runPasses(AreaStage& s) {
  while (!s.windows.closeRequested()) {
    loadFrame(s);
    if (!s.clean.empty()) showWindows(s);
    if (s.windows.waitKey(10) == -1 || (s.app.interaction.ClickRectState == 1 && !s.clean.empty()))
      continue;
    if (s.clean.empty() ||
        !refuseSmallRectangle(s.app.interaction, s.app.options.Language, *s.context.platform))
      return;
  }
}

// The confirmation: image.bmp, the clicked part as image1.bmp, the effect box.
void confirm(AreaStage& s) {
  AppState& app = s.app;
  if (s.clean.empty()) return;  // no frame could be shown, so none was chosen
  const bool clicked = app.interaction.ClickRectState > 0;
  const bool reference = app.options.RunMode == kStabilizationReference ||
                         app.options.RunMode == kStabilizationZoomRotation;
  if (clicked && reference)
    app.interaction.ClickRect = confirmReferenceArea(app.interaction.ClickRect, app.options.RunMode,
                                                     app.input.FrameWidth, app.input.FrameHeight);
  writeSetUpPictures(app.input.WorkDir, s.clean,
                     clicked
                         ? objectCut(app.interaction.ClickRect,
                                     app.options.MagnifyMode == kMagnifyBinocular, s.clean.size())
                         : cv::Rect());
  const ClickRectangle& r = app.interaction.ClickRect;
  const EffectBox box = effectBoxFor(r.left, r.top, r.right, r.bottom, app.options.MagnifyMode);
  app.panels.EffectBoxWidth = box.size.width;
  app.panels.EffectBoxHeight = box.size.height;
  app.panels.FixedEffectCentre = box.fixedCentre;
}

}  // namespace

void runAreaStage(AppState& app, Windows& windows, Platform& platform) {
  AreaStage s(app, windows, platform);
  // The effect panel commits its slider on every redraw: it must start at
  // the setting, not at 0.
  if (app.options.MosaicOn || app.options.MagnifyMode != kMagnifyOff)
    syncRowsFromSettings(panelRecords(app), PanelKey::kGrainSize);
  openRunGrabber(app.options, app.input, s.grabber);
  try {
    runPasses(s);
    if (!windows.closeRequested()) confirm(s);
  } catch (const cv::Exception& e) {
    std::cerr << "area selection: " << e.what() << std::endl;
  }
  closeGrabber(s.grabber);
  windows.destroyAll();
}

}  // namespace zv
