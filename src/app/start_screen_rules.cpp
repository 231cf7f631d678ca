// The consistency rules of the start screen. They run on every pass of the
// menu loop, in this order, and repair combinations that clicks can leave
// behind but a run cannot use.
#include "app/start_screen.h"

namespace zv {

namespace {

bool anyEffect(const AppState& a) {
  return a.MosaicOn || a.MagnifyMode != 0 || a.EmphasizeOn || a.ColorizeOn;
}

bool isTracking(const AppState& a) {
  return a.RunMode >= kThresholdTracking && a.RunMode <= kMultiPointTracking;
}

// Rules 1 to 3: options of the grey block matcher and its effects.
void matcherRules(AppState& a) {
  if (!(a.MenuGroup == 2 && a.BlockMatcherOn && a.SearchLimitOn)) a.AdaptiveStepOn = 0;
  if (!a.BlockMatcherOn) a.LineSearchOn = 0;
  if (!(a.RunMode == kTemplateTracking && a.BlockMatcherOn)) a.EmphasizeOn = a.ColorizeOn = 0;
}

// Rules 4 to 8: the reminder mark, the workshop and the colour modes.
void modeRules(AppState& a) {
  if ((isTracking(a) && !anyEffect(a)) ||
      (a.RunMode == kStabilizationReference && !a.ZoomRotationOn))
    a.FrameMarkOn = 0;
  if (a.RunMode != kWorkshop) {
    a.SecondVideoOn = a.WorkshopColorPanelOn = a.WorkshopOverlayPanelOn = 0;
    a.WorkshopOptionA = a.ReliefMode = 0;
  } else if (a.WorkshopColorPanelOn) {
    a.WorkshopOverlayPanelOn = 0;
  }
  if (a.RunMode != kSecondColorMode) {
    a.ColorModeOptionA = 1;
    a.ColorModeOptionB = 0;
  }
  if (a.RunMode != kWorkshop && a.RunMode != kSecondColorMode) a.StillImageInput = 0;
  if ((a.RunMode == kWorkshop || a.RunMode == kSecondColorMode) && a.StillImageInput)
    a.FrameMarkOn = 0;
  if (!a.SecondVideoOn) a.WorkshopColorPanelOn = a.WorkshopOverlayPanelOn = 0;
  if (!a.AdaptiveStepOn) a.StepFloorOn = 0;
}

// Rules 9 and 10: the overlay against the effects, the fixed effect area.
void overlayRules(AppState& a) {
  if (a.OverlayOn)
    a.MagnifyMode = a.MosaicOn = 0;
  else
    a.OverlayFixedSize = 0;
  if (a.MagnifyMode != 2) a.MagnifyVariant = 1;
  const bool fixedAreaUsable =
      a.RunMode == kTemplateTracking && !a.SearchLimitOn && (a.MosaicOn || a.MagnifyMode != 0);
  if (!fixedAreaUsable) {
    a.FixedAreaEffectOn = 0;
    if (a.RunMode == kThresholdTracking || a.RunMode == kEdgeTracking ||
        a.RunMode == kMultiPointTracking || a.RunMode == kStabilizationReference)
      a.FixedTemplateOn = 0;
  }
}

// Rules 11 to 17: zoom and rotation detection and the stabilization switches.
void stabilizationRules(AppState& a) {
  if (isTracking(a)) a.ZoomRotationOn = a.StabInvertOn = a.StabSwitch5 = 0;
  if (a.RunMode == kStabilizationZoomRotation)
    a.ZoomRotationOn = 1;
  else if (!a.ZoomRotationOn)
    a.StabSwitch5 = 0;
  if ((a.ZoomRotationOn && a.StabSwitch4 != 3) || a.OverlayOn) a.EnlargedCanvasOn = 0;
  if (!a.ZoomRotationOn && a.StabSwitch4 != 3) a.StabSwitch3 = a.StabSwitch4 = 0;
  if (a.StabSwitch4 == 3) {
    if (isTracking(a))
      a.StabSwitch4 = 0;
    else
      a.EnlargedCanvasOn = 1;
  }
  if (a.ScriptBackground == 0 && a.ZoomRotationOn && a.StabSwitch4 == 1) a.StabSwitch4 = 2;
  if (a.StabSwitch3 == 1) a.StabSwitch4 = 0;
}

// Rules 18 to 21: the result video and the search limit of overlay runs.
void outputRules(AppState& a) {
  if (!a.ResultVideoOn && isTracking(a) && !a.MosaicOn && a.MagnifyMode == 0)
    a.UseAviFileWriter = 0;
  if (a.RunMode == kStabilizationReference || a.RunMode == kStabilizationZoomRotation)
    a.ResultVideoOn = a.MagnifyMode = a.MosaicOn = 0;
  if (a.RunMode == kTemplateTracking) a.ResultVideoOn = 0;
  // An overlay outside the template group follows its object within a search limit.
  if (a.OverlayOn && a.MenuGroup != 2) a.SearchLimitOn = 1;
}

}  // namespace

void applyStartScreenRules(AppState& app) {
  matcherRules(app);
  modeRules(app);
  overlayRules(app);
  stabilizationRules(app);
  outputRules(app);
}

}  // namespace zv
