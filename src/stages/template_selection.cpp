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
  SelectionStage(AppState& a, Windows& w, Platform& p)
      : app(a), windows(w), context{panelRecords(a), &p} {}
  AppState& app;
  Windows& windows;
  PanelContext context;
  FrameGrabber grabber{kGrabberFrame};
  cv::Mat clean;  // the selection frame without marks
  int cleanFrame = -1;
  cv::Rect areaPlacedFor;  // the template the search limit area was last placed around
};

cv::Point firstCorner(const AppState& app) {
  return {app.interaction.ClickRect.left, app.interaction.ClickRect.top};
}
cv::Point secondCorner(const AppState& app) {
  return {app.interaction.ClickRect.right, app.interaction.ClickRect.bottom};
}

// Only a complete rectangle of at least one pixel can become a template.
bool templateDrawn(const AppState& app) {
  return app.interaction.ClickRectState == 2 &&
         app.interaction.ClickRect.right > app.interaction.ClickRect.left &&
         app.interaction.ClickRect.bottom > app.interaction.ClickRect.top;
}

// The "settings" panel of the selection: with the block matcher its panel
// with the sample and search steps and the rotation steps.
PanelKey templatePanelKey(const AppState& app) {
  return app.options.BlockMatcherOn ? PanelKey::kBlockMatcher : PanelKey::kTemplate;
}

// The start values of the settings, shown by the template panel.
void setStartValues(AppState& app) {
  app.tracking.SearchAreaLeft = static_cast<int>(app.input.FrameWidth * 0.5 - 1);
  app.tracking.SearchAreaTop = static_cast<int>(app.input.FrameHeight * 0.5 - 1);
  app.tracking.TemplateMaxWidth = static_cast<int>(app.input.FrameWidth);
  app.tracking.TemplateMinWidth = 21;
  app.tracking.TemplateRefreshFrames = 5;
  if (app.options.BlockMatcherOn)
    app.panels.SampleStep = app.panels.SearchStep = app.panels.RotationSteps = 5;
  syncRowsFromSettings(panelRecords(app), templatePanelKey(app));
  if (app.options.MosaicOn || app.options.MagnifyMode != kMagnifyOff)
    syncRowsFromSettings(panelRecords(app), PanelKey::kGrainSize);
  if (app.options.OverlayOn) {
    app.panels.OverlayOpacity = 100;
    syncRowsFromSettings(panelRecords(app), PanelKey::kOverlaySettings);
  }
}

// The frame at CurrentFrame, grabbed to i.bmp when it is not there yet.
void loadSelectionFrame(SelectionStage& s) {
  AppState& app = s.app;
  if (s.cleanFrame == app.tracking.CurrentFrame && !s.clean.empty()) return;
  cv::Mat frame = loadSetUpFrame(app.input, s.grabber, app.tracking.CurrentFrame);
  if (frame.empty()) return;  // the previous frame stays on show
  s.clean = app.options.Deinterlace ? deinterlaceFrame(frame, app.options.FieldOrder) : frame;
  s.cleanFrame = app.tracking.CurrentFrame;
}

cv::Rect drawnTemplate(const AppState& app) {
  return cv::Rect(firstCorner(app), secondCorner(app));
}

// A newly drawn template brings the search limit area around it; the sliders
// move it from there until the next template is drawn.
bool placeSearchAreaAroundTemplate(SelectionStage& s) {
  AppState& app = s.app;
  if (!app.options.SearchLimitOn || !templateDrawn(app) || drawnTemplate(app) == s.areaPlacedFor)
    return false;
  s.areaPlacedFor = drawnTemplate(app);
  const SearchLimitArea a =
      searchAreaAroundTemplate(s.areaPlacedFor, app.input.FrameWidth, app.input.FrameHeight);
  app.tracking.SearchAreaLeft = a.left;
  app.tracking.SearchAreaTop = a.top;
  app.tracking.SearchAreaWidth = a.width;
  app.tracking.SearchAreaHeight = a.height;
  return true;
}

// The search limit area and the template limits follow
// the frame and the drawn template; the panel's knobs follow them.
void keepSettingsInLine(SelectionStage& s) {
  AppState& app = s.app;
  const bool drawn = templateDrawn(app);
  const cv::Point size = secondCorner(app) - firstCorner(app);
  bool changed = placeSearchAreaAroundTemplate(s);
  if (app.options.SearchLimitOn) {
    const SearchLimitArea before{app.tracking.SearchAreaLeft, app.tracking.SearchAreaTop,
                                 app.tracking.SearchAreaWidth, app.tracking.SearchAreaHeight};
    const SearchLimitArea a = keepSearchAreaValid(
        before, app.input.FrameWidth, app.input.FrameHeight, drawn ? cv::Size(size) : cv::Size());
    changed = changed || a.width != before.width || a.height != before.height;
    app.tracking.SearchAreaWidth = a.width;
    app.tracking.SearchAreaHeight = a.height;
  }
  if (drawn) {
    const TemplateLimits before{app.tracking.TemplateMaxWidth, app.tracking.TemplateMinWidth,
                                app.tracking.TemplateRefreshFrames};
    const TemplateLimits l = keepTemplateLimitsInLine(before, size.x);
    changed = changed || l.maxWidth != before.maxWidth || l.minWidth != before.minWidth ||
              l.refreshFrames != before.refreshFrames;
    app.tracking.TemplateMaxWidth = l.maxWidth;
    app.tracking.TemplateMinWidth = l.minWidth;
    app.tracking.TemplateRefreshFrames = l.refreshFrames;
  }
  if (changed) syncRowsFromSettings(panelRecords(app), templatePanelKey(app));
}

cv::Mat displayImage(const AppState& app, const cv::Mat& clean) {
  SelectionMarks m;
  const int frame = app.tracking.CurrentFrame;
  const std::vector<int>& marks = app.storage.PerFrameFlags[0];
  m.frameMarked = frame >= 0 && frame < static_cast<int>(marks.size()) && marks[frame] == 1;
  m.centreBox = cv::Rect(cv::Point(app.input.CentreBox.left, app.input.CentreBox.top),
                         cv::Point(app.input.CentreBox.right, app.input.CentreBox.bottom));
  m.targetSet = app.tracking.TargetPointSet != 0;
  m.target = app.tracking.TargetPoint;
  m.corners = app.interaction.ClickRectState;
  m.first = firstCorner(app);
  m.second = app.interaction.ClickRectState == 2 ? secondCorner(app) : app.interaction.PointerPos;
  m.searchLimit = app.options.SearchLimitOn != 0;
  m.searchArea = {app.tracking.SearchAreaLeft, app.tracking.SearchAreaTop,
                  app.tracking.SearchAreaWidth, app.tracking.SearchAreaHeight};
  m.searchAreaLabel = app.options.Language == 1 ? "Suchbereich" : "search area";
  m.frameHeight = static_cast<int>(app.input.FrameHeight);
  cv::Mat display = clean.clone();
  drawSelectionMarks(display, m);
  EffectPreviewInput effects;
  effects.mosaicOn = app.options.MosaicOn;
  effects.mosaicGrain = app.panels.MosaicGrain;
  effects.magnifyMode = app.options.MagnifyMode;
  effects.magnifyFactor = app.panels.MagnifyFactor;
  effects.first = firstCorner(app);
  effects.second = secondCorner(app);
  effects.complete = app.interaction.ClickRectState == 2;
  effects.binocularPreviewOn = app.interaction.MagnifierPreviewOn;
  drawEffectPreviews(display, effects);
  return display;
}

void showPanel(SelectionStage& s, PanelKey key) {
  showPanelWindow(catalogPanel(key, s.app.options), s.context, s.windows);
}

// The frame with its marks in "video", the panels and the frames window.
void showWindows(SelectionStage& s) {
  AppState& app = s.app;
  s.windows.show("video", displayImage(app, s.clean));
  s.windows.setMouseCallback("video", onVideoPointer, &s.context);
  showPanel(s, templatePanelKey(app));
  showFramesWindow(s.context, s.windows);
  if (app.options.OverlayOn) showPanel(s, PanelKey::kOverlaySettings);
  if (app.options.MosaicOn) showPanel(s, PanelKey::kGrainSize);
  if (app.options.MagnifyMode != kMagnifyOff) showPanel(s, PanelKey::kMagnifyObject);
  if (app.interaction.MoveClickSet) {
    s.windows.move("video", app.interaction.MoveClickPoint.x - app.tracking.TargetPoint.x,
                   app.interaction.MoveClickPoint.y - app.tracking.TargetPoint.y);
    app.interaction.MoveClickSet = 0;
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
    if (!refuseSmallRectangle(s.app.interaction, s.app.options.Language, *s.context.platform) &&
        templateDrawn(s.app))
      return;
  }
}

// The clean frame as image.bmp, the template as image1.bmp, the
// overlay offset and the match threshold.
void confirm(SelectionStage& s) {
  AppState& app = s.app;
  writeSetUpPictures(app.input.WorkDir, s.clean,
                     objectCut(app.interaction.ClickRect,
                               app.options.MagnifyMode == kMagnifyBinocular, s.clean.size()));
  const cv::Point a = firstCorner(app), b = secondCorner(app);
  if (app.options.OverlayOn && app.options.RunMode != kMultiPointTracking) {
    app.tracking.TargetPoint = overlayOffset(a, b, app.tracking.TargetPoint);
    app.tracking.TargetOffsetBase = app.tracking.TargetPoint;
  }
  app.tracking.MatchThreshold = matchThresholdFromAccuracy(app.tracking.MatchAccuracy);
  const EffectBox box = effectBoxFor(a.x, a.y, b.x, b.y, app.options.MagnifyMode);
  app.panels.EffectBoxWidth = box.size.width;
  app.panels.EffectBoxHeight = box.size.height;
  app.panels.FixedEffectCentre = box.fixedCentre;
}

}  // namespace

void runTemplateSelection(AppState& app, Windows& windows, Platform& platform) {
  SelectionStage s(app, windows, platform);
  openRunGrabber(app.options, app.input, s.grabber);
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
