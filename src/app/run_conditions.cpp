#include "app/run_conditions.h"

namespace zv {

namespace {

bool colorEffectOn(const AppState& app) {
  return app.EmphasizeOn || app.ColorizeOn;
}

}  // namespace

bool effectOn(const AppState& app) {
  return app.MosaicOn || app.MagnifyMode != 0 || colorEffectOn(app);
}

bool skipsSetUpStages(const AppState& app) {
  return app.RunMode == kSecondColorMode ||
         (app.RunMode == kStabilizationReference && app.ZoomRotationOn);
}

bool showsTemplateSizeHint(const AppState& app) {
  return app.RunMode == kTemplateTracking && app.SearchLimitOn && app.ZoomMode == 1;
}

bool runsWorkshop(const AppState& app) {
  return app.RunMode == kWorkshop;
}

bool runsColorStage(const AppState& app) {
  return app.RunMode == kTemplateTracking && colorEffectOn(app);
}

bool runsTemplateAndAreaStage(const AppState& app) {
  return (app.OverlayOn || app.RunMode == kTemplateTracking) && !colorEffectOn(app);
}

bool runsAreaSelection(const AppState& app) {
  return !runsTemplateAndAreaStage(app) && app.RunMode != kWorkshop && !colorEffectOn(app);
}

bool runsStabilizationStage(const AppState& app) {
  return app.RunMode == kStabilizationReference || app.RunMode == kStabilizationZoomRotation;
}

bool runsTrackingLoop(const AppState& app) {
  return app.RunMode >= kThresholdTracking && app.RunMode <= kMultiPointTracking;
}

bool runsReferenceStabilization(const AppState& app) {
  return app.RunMode == kStabilizationReference && !app.ZoomRotationOn;
}

bool processedNoFrame(const AppState& app) {
  return (runsTrackingLoop(app) || runsReferenceStabilization(app)) && app.FrameIndex == 0;
}

bool runsZoomRotationStabilization(const AppState& app) {
  return runsStabilizationStage(app) && app.ZoomRotationOn;
}

bool opensScriptAtEnd(const AppState& app) {
  return app.OpenScriptAtEnd && !app.StillImageInput && !effectOn(app) &&
         app.RunMode != kWorkshop && app.RunMode != kSecondColorMode && !app.ZoomRotationOn;
}

}  // namespace zv
