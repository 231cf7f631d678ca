#include "app/run_conditions.h"

namespace zv {

namespace {

bool colourEffectOn(const AppState& app) {
  return app.EmphasizeOn || app.ColorizeOn;
}

}  // namespace

bool EffectOn(const AppState& app) {
  return app.MosaicOn || app.MagnifyMode != 0 || colourEffectOn(app);
}

bool SkipsSetUpStages(const AppState& app) {
  return app.RunMode == kSecondColorMode ||
         (app.RunMode == kStabilizationReference && app.ZoomRotationOn);
}

bool ShowsTemplateSizeHint(const AppState& app) {
  return app.RunMode == kTemplateTracking && app.SearchLimitOn && app.ZoomMode == 1;
}

bool RunsWorkshop(const AppState& app) {
  return app.RunMode == kWorkshop;
}

bool RunsColourStage(const AppState& app) {
  return app.RunMode == kTemplateTracking && colourEffectOn(app);
}

bool RunsTemplateAndAreaStage(const AppState& app) {
  return (app.OverlayOn || app.RunMode == kTemplateTracking) && !colourEffectOn(app);
}

bool RunsAreaSelection(const AppState& app) {
  return !RunsTemplateAndAreaStage(app) && app.RunMode != kWorkshop && !colourEffectOn(app);
}

bool RunsStabilizationStage(const AppState& app) {
  return app.RunMode == kStabilizationReference || app.RunMode == kStabilizationZoomRotation;
}

bool RunsTrackingLoop(const AppState& app) {
  return app.RunMode >= kThresholdTracking && app.RunMode <= kMultiPointTracking;
}

bool RunsReferenceStabilization(const AppState& app) {
  return app.RunMode == kStabilizationReference && !app.ZoomRotationOn;
}

bool OpensScriptAtEnd(const AppState& app) {
  return app.OpenScriptAtEnd && !app.StillImageInput && !EffectOn(app) &&
         app.RunMode != kWorkshop && app.RunMode != kSecondColorMode && !app.ZoomRotationOn;
}

}  // namespace zv
