#include "app/run_conditions.h"

namespace zv {

namespace {

bool colorEffectOn(const AppState& app) {
  return app.options.EmphasizeOn || app.options.ColorizeOn;
}

}  // namespace

bool effectOn(const AppState& app) {
  return app.options.MosaicOn || app.options.MagnifyMode != 0 || colorEffectOn(app);
}

bool skipsSetUpStages(const AppState& app) {
  return app.options.RunMode == kSecondColorMode ||
         (app.options.RunMode == kStabilizationReference && app.options.ZoomRotationOn);
}

bool showsTemplateSizeHint(const AppState& app) {
  return app.options.RunMode == kTemplateTracking && app.options.SearchLimitOn &&
         app.options.ZoomMode == 1;
}

bool runsWorkshop(const AppState& app) {
  return app.options.RunMode == kWorkshop;
}

bool runsColorStage(const AppState& app) {
  return app.options.RunMode == kTemplateTracking && colorEffectOn(app);
}

bool runsTemplateAndAreaStage(const AppState& app) {
  return (app.options.OverlayOn || app.options.RunMode == kTemplateTracking) && !colorEffectOn(app);
}

bool runsAreaSelection(const AppState& app) {
  return !runsTemplateAndAreaStage(app) && app.options.RunMode != kWorkshop && !colorEffectOn(app);
}

bool runsStabilizationStage(const AppState& app) {
  return app.options.RunMode == kStabilizationReference ||
         app.options.RunMode == kStabilizationZoomRotation;
}

bool runsTrackingLoop(const AppState& app) {
  return app.options.RunMode >= kThresholdTracking && app.options.RunMode <= kMultiPointTracking;
}

bool runsReferenceStabilization(const AppState& app) {
  return app.options.RunMode == kStabilizationReference && !app.options.ZoomRotationOn;
}

bool processedNoFrame(const AppState& app) {
  return (runsTrackingLoop(app) || runsReferenceStabilization(app)) && app.tracking.FrameIndex == 0;
}

bool runsZoomRotationStabilization(const AppState& app) {
  return runsStabilizationStage(app) && app.options.ZoomRotationOn;
}

bool opensScriptAtEnd(const AppState& app) {
  return app.options.OpenScriptAtEnd && !app.options.StillImageInput && !effectOn(app) &&
         app.options.RunMode != kWorkshop && app.options.RunMode != kSecondColorMode &&
         !app.options.ZoomRotationOn;
}

}  // namespace zv
