#include "stages/template_selection.h"

#include <iostream>

#include "effects/effect_box.h"
#include "effects/effect_previews.h"
#include "engine/set_up_pictures.h"
#include "media/deinterlace.h"
#include "panels/frames_window.h"
#include "panels/panel_context.h"
#include "panels/panel_window.h"
#include "panels/rectangle_rules.h"
#include "panels/video_pointer.h"
#include "stages/run_frames.h"
#include "tracking/selection_marks.h"
#include "tracking/selection_rules.h"

namespace zv {

namespace {

struct SelectionStage {
  SelectionStage(AppState& a, Windows& w, Platform& p) : app(a), windows(w), context{&a, &p} {}
  AppState& app;
  Windows& windows;
  PanelContext context;
  FrameGrabber grabber{kGrabberFrame};
  cv::Mat clean;  // the selection frame without marks
  int cleanFrame = -1;
  cv::Rect areaPlacedFor;  // the template the search limit area was last placed around
};

cv::Point firstCorner(const AppState& app) {
  return {app.ClickRect.left, app.ClickRect.top};
}
cv::Point secondCorner(const AppState& app) {
  return {app.ClickRect.right, app.ClickRect.bottom};
}

// Only a complete rectangle of at least one pixel can become a template.
bool templateDrawn(const AppState& app) {
  return app.ClickRectState == 2 && app.ClickRect.right > app.ClickRect.left &&
         app.ClickRect.bottom > app.ClickRect.top;
}

// The "settings" panel of the selection: with the block matcher its panel
// with the sample and search steps and the rotation steps.
PanelKey templatePanelKey(const AppState& app) {
  return app.BlockMatcherOn ? PanelKey::kBlockMatcher : PanelKey::kTemplate;
}

// The start values of the settings, shown by the template panel.
void setStartValues(AppState& app) {
  app.SearchAreaLeft = static_cast<int>(app.FrameWidth * 0.5 - 1);
  app.SearchAreaTop = static_cast<int>(app.FrameHeight * 0.5 - 1);
  app.TemplateMaxWidth = static_cast<int>(app.FrameWidth);
  app.TemplateMinWidth = 21;
  app.TemplateRefreshFrames = 5;
  if (app.BlockMatcherOn) app.SampleStep = app.SearchStep = app.RotationSteps = 5;
  syncRowsFromSettings(app, templatePanelKey(app));
  if (app.MosaicOn || app.MagnifyMode != 0) syncRowsFromSettings(app, PanelKey::kGrainSize);
  if (app.OverlayOn) {
    app.OverlayOpacity = 100;
    syncRowsFromSettings(app, PanelKey::kOverlaySettings);
  }
}

// The frame at CurrentFrame, grabbed to i.bmp when it is not there yet.
void loadSelectionFrame(SelectionStage& s) {
  AppState& app = s.app;
  if (s.cleanFrame == app.CurrentFrame && !s.clean.empty()) return;
  cv::Mat frame = loadSetUpFrame(app, s.grabber, app.CurrentFrame);
  if (frame.empty()) return;  // the previous frame stays on show
  s.clean = app.Deinterlace ? deinterlaceFrame(frame, app.FieldOrder) : frame;
  s.cleanFrame = app.CurrentFrame;
}

cv::Rect drawnTemplate(const AppState& app) {
  return cv::Rect(firstCorner(app), secondCorner(app));
}

// A newly drawn template brings the search limit area around it; the sliders
// move it from there until the next template is drawn.
bool placeSearchAreaAroundTemplate(SelectionStage& s) {
  AppState& app = s.app;
  if (!app.SearchLimitOn || !templateDrawn(app) || drawnTemplate(app) == s.areaPlacedFor)
    return false;
  s.areaPlacedFor = drawnTemplate(app);
  const SearchLimitArea a =
      searchAreaAroundTemplate(s.areaPlacedFor, app.FrameWidth, app.FrameHeight);
  app.SearchAreaLeft = a.left;
  app.SearchAreaTop = a.top;
  app.SearchAreaWidth = a.width;
  app.SearchAreaHeight = a.height;
  return true;
}

// The search limit area and the template limits follow
// the frame and the drawn template; the panel's knobs follow them.
void keepSettingsInLine(SelectionStage& s) {
  AppState& app = s.app;
  const bool drawn = templateDrawn(app);
  const cv::Point size = secondCorner(app) - firstCorner(app);
  bool changed = placeSearchAreaAroundTemplate(s);
  if (app.SearchLimitOn) {
    const SearchLimitArea before{app.SearchAreaLeft, app.SearchAreaTop, app.SearchAreaWidth,
                                 app.SearchAreaHeight};
    const SearchLimitArea a = keepSearchAreaValid(before, app.FrameWidth, app.FrameHeight,
                                                  drawn ? cv::Size(size) : cv::Size());
    changed = changed || a.width != before.width || a.height != before.height;
    app.SearchAreaWidth = a.width;
    app.SearchAreaHeight = a.height;
  }
  if (drawn) {
    const TemplateLimits before{app.TemplateMaxWidth, app.TemplateMinWidth,
                                app.TemplateRefreshFrames};
    const TemplateLimits l = keepTemplateLimitsInLine(before, size.x);
    changed = changed || l.maxWidth != before.maxWidth || l.minWidth != before.minWidth ||
              l.refreshFrames != before.refreshFrames;
    app.TemplateMaxWidth = l.maxWidth;
    app.TemplateMinWidth = l.minWidth;
    app.TemplateRefreshFrames = l.refreshFrames;
  }
  if (changed) syncRowsFromSettings(app, templatePanelKey(app));
}

cv::Mat displayImage(const AppState& app, const cv::Mat& clean) {
  SelectionMarks m;
  const int frame = app.CurrentFrame;
  const std::vector<int>& marks = app.PerFrameFlags[0];
  m.frameMarked = frame >= 0 && frame < static_cast<int>(marks.size()) && marks[frame] == 1;
  m.centreBox = cv::Rect(cv::Point(app.CentreBox.left, app.CentreBox.top),
                         cv::Point(app.CentreBox.right, app.CentreBox.bottom));
  m.targetSet = app.TargetPointSet != 0;
  m.target = app.TargetPoint;
  m.corners = app.ClickRectState;
  m.first = firstCorner(app);
  m.second = app.ClickRectState == 2 ? secondCorner(app) : app.PointerPos;
  m.searchLimit = app.SearchLimitOn != 0;
  m.searchArea = {app.SearchAreaLeft, app.SearchAreaTop, app.SearchAreaWidth, app.SearchAreaHeight};
  m.searchAreaLabel = app.Language == 1 ? "Suchbereich" : "search area";
  m.frameHeight = static_cast<int>(app.FrameHeight);
  cv::Mat display = clean.clone();
  drawSelectionMarks(display, m);
  EffectPreviewInput effects;
  effects.mosaicOn = app.MosaicOn;
  effects.mosaicGrain = app.MosaicGrain;
  effects.magnifyMode = app.MagnifyMode;
  effects.magnifyFactor = app.MagnifyFactor;
  effects.first = firstCorner(app);
  effects.second = secondCorner(app);
  effects.complete = app.ClickRectState == 2;
  effects.binocularPreviewOn = app.MagnifierPreviewOn;
  drawEffectPreviews(display, effects);
  return display;
}

void showPanel(SelectionStage& s, PanelKey key) {
  showPanelWindow(catalogPanel(key, s.app), s.context, s.windows);
}

// The frame with its marks in "video", the panels and the frames window.
void showWindows(SelectionStage& s) {
  AppState& app = s.app;
  s.windows.show("video", displayImage(app, s.clean));
  s.windows.setMouseCallback("video", onVideoPointer, &s.context);
  showPanel(s, templatePanelKey(app));
  showFramesWindow(s.context, s.windows);
  if (app.OverlayOn) showPanel(s, PanelKey::kOverlaySettings);
  if (app.MosaicOn) showPanel(s, PanelKey::kGrainSize);
  if (app.MagnifyMode != 0) showPanel(s, PanelKey::kMagnifyObject);
  if (app.MoveClickSet) {
    s.windows.move("video", app.MoveClickPoint.x - app.TargetPoint.x,
                   app.MoveClickPoint.y - app.TargetPoint.y);
    app.MoveClickSet = 0;
  }
}

// Passes until a key arrives with a template drawn; a key before that is
// ignored and the prompt stays, since no template could be cut. A key with a
// rectangle too small for a template is refused with a message. A closed
// window ends the stage at once.
void runPasses(SelectionStage& s) {
  while (!s.windows.closeRequested()) {
    loadSelectionFrame(s);
    keepSettingsInLine(s);
    if (!s.clean.empty()) showWindows(s);
    if (s.windows.waitKey(10) == -1 || s.clean.empty()) continue;
    if (!refuseSmallRectangle(s.app, *s.context.platform) && templateDrawn(s.app)) return;
  }
}

// The clean frame as image.bmp, the template as image1.bmp, the
// overlay offset and the match threshold.
void confirm(SelectionStage& s) {
  AppState& app = s.app;
  writeSetUpPictures(app.WorkDir, s.clean,
                     objectCut(app.ClickRect, app.MagnifyMode == 2, s.clean.size()));
  const cv::Point a = firstCorner(app), b = secondCorner(app);
  if (app.OverlayOn && app.RunMode != kMultiPointTracking) {
    app.TargetPoint = overlayOffset(a, b, app.TargetPoint);
    app.TargetOffsetBase = app.TargetPoint;
  }
  app.MatchThreshold = matchThresholdFromAccuracy(app.MatchAccuracy);
  const EffectBox box = effectBoxFor(a.x, a.y, b.x, b.y, app.MagnifyMode);
  app.EffectBoxWidth = box.size.width;
  app.EffectBoxHeight = box.size.height;
  app.FixedEffectCentre = box.fixedCentre;
}

}  // namespace

void runTemplateSelection(AppState& app, Windows& windows, Platform& platform) {
  SelectionStage s(app, windows, platform);
  openRunGrabber(app, s.grabber);
  setStartValues(app);
  try {
    runPasses(s);
    if (!windows.closeRequested()) confirm(s);
  } catch (const cv::Exception& e) {
    std::cerr << "template selection: " << e.what() << std::endl;
  }
  closeGrabber(s.grabber);
  windows.destroyAll();
}

}  // namespace zv
