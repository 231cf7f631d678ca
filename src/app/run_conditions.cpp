/*
 * Pure predicates over the start options, and for one the frame counter, that decide which stages
 * a run has. At most one of the colour stage, the template-and-area stage and area selection can
 * hold. Colour effects exclude the other two, and area selection also excludes the template stage
 * and the workshop mode.
 */
#include "app/run_conditions.h"

namespace zv {

namespace {

bool colorEffectOn(const StartOptions& options) {
  return options.EmphasizeOn || options.ColorizeOn;
}

}  // namespace

bool effectOn(const StartOptions& options) {
  return options.MosaicOn || options.MagnifyMode != kMagnifyOff || colorEffectOn(options);
}

bool skipsSetUpStages(const StartOptions& options) {
  return options.RunMode == kSecondColorMode ||
         (options.RunMode == kStabilizationReference && options.ZoomRotationOn);
}

bool showsTemplateSizeHint(const StartOptions& options) {
  return options.RunMode == kTemplateTracking && options.SearchLimitOn &&
         options.ZoomSearchKind == ZoomSearch::kScale;
}

bool runsWorkshop(const StartOptions& options) {
  return options.RunMode == kWorkshop;
}

bool runsColorStage(const StartOptions& options) {
  return options.RunMode == kTemplateTracking && colorEffectOn(options);
}

bool runsTemplateAndAreaStage(const StartOptions& options) {
  // OverlayOn alone is enough, so any run mode, including the workshop, can get this stage when no
  // colour effect is on.
  return (options.OverlayOn || options.RunMode == kTemplateTracking) && !colorEffectOn(options);
}

bool runsAreaSelection(const StartOptions& options) {
  return !runsTemplateAndAreaStage(options) && options.RunMode != kWorkshop &&
         !colorEffectOn(options);
}

bool runsStabilizationStage(const StartOptions& options) {
  return options.RunMode == kStabilizationReference ||
         options.RunMode == kStabilizationZoomRotation;
}

bool runsTrackingLoop(const StartOptions& options) {
  // Every mode whose number lies between these two, both included, counts as a tracking loop.
  return options.RunMode >= kThresholdTracking && options.RunMode <= kMultiPointTracking;
}

bool runsReferenceStabilization(const StartOptions& options) {
  return options.RunMode == kStabilizationReference && !options.ZoomRotationOn;
}

bool processedNoFrame(const StartOptions& options, const TrackingState& tracking) {
  // Modes without a frame loop never count as having processed no frame, whatever FrameIndex
  // holds.
  return (runsTrackingLoop(options) || runsReferenceStabilization(options)) &&
         tracking.FrameIndex == 0;
}

bool runsZoomRotationStabilization(const StartOptions& options) {
  return runsStabilizationStage(options) && options.ZoomRotationOn;
}

bool opensScriptAtEnd(const StartOptions& options) {
  // Still images, any effect, the workshop, the second colour mode and ZoomRotationOn each rule
  // out opening the result, whatever the other options say.
  return options.OpenScriptAtEnd && !options.StillImageInput && !effectOn(options) &&
         options.RunMode != kWorkshop && options.RunMode != kSecondColorMode &&
         !options.ZoomRotationOn;
}

}  // namespace zv
