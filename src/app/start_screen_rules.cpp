// The consistency rules of the start screen. They run on every pass of the
// menu loop, in this order, and repair combinations that clicks can leave
// behind but a run cannot use.
#include "app/start_screen.h"

namespace zv {

namespace {

bool anyEffect(const StartOptions& options) {
  return options.MosaicOn || options.MagnifyMode != kMagnifyOff || options.EmphasizeOn ||
         options.ColorizeOn;
}

bool isTracking(const StartOptions& options) {
  return options.RunMode >= kThresholdTracking && options.RunMode <= kMultiPointTracking;
}

// Rules 1 to 3: options of the grey block matcher and its effects.
void matcherRules(StartScreenRecords a) {
  if (!(a.startScreen.MenuGroup == 2 && a.options.BlockMatcherOn && a.options.SearchLimitOn))
    a.options.AdaptiveStepOn = 0;
  if (!a.options.BlockMatcherOn) a.options.LineSearchOn = 0;
  if (!(a.options.RunMode == kTemplateTracking && a.options.BlockMatcherOn))
    a.options.EmphasizeOn = a.options.ColorizeOn = 0;
}

// Rules 4 to 8: the reminder mark, the workshop and the colour modes.
void modeRules(StartScreenRecords a) {
  if ((isTracking(a.options) && !anyEffect(a.options)) ||
      (a.options.RunMode == kStabilizationReference && !a.options.ZoomRotationOn))
    a.options.FrameMarkOn = 0;
  if (a.options.RunMode != kWorkshop) {
    a.options.SecondVideoOn = a.options.WorkshopColorPanelOn = a.options.WorkshopOverlayPanelOn = 0;
    a.options.WorkshopOptionA = a.options.ReliefMode = 0;
  } else if (a.options.WorkshopColorPanelOn) {
    a.options.WorkshopOverlayPanelOn = 0;
  }
  if (a.options.RunMode != kSecondColorMode) {
    a.options.ColorModeOptionA = 1;
    a.options.ColorModeOptionB = 0;
  }
  if (a.options.RunMode != kWorkshop && a.options.RunMode != kSecondColorMode)
    a.options.StillImageInput = 0;
  if ((a.options.RunMode == kWorkshop || a.options.RunMode == kSecondColorMode) &&
      a.options.StillImageInput)
    a.options.FrameMarkOn = 0;
  if (!a.options.SecondVideoOn)
    a.options.WorkshopColorPanelOn = a.options.WorkshopOverlayPanelOn = 0;
  if (!a.options.AdaptiveStepOn) a.options.StepFloorOn = 0;
}

// Rules 9 and 10: the overlay against the effects, the fixed effect area.
void overlayRules(StartScreenRecords a) {
  if (a.options.OverlayOn) {
    a.options.MagnifyMode = kMagnifyOff;
    a.options.MosaicOn = 0;
  } else {
    a.options.OverlayFixedSize = 0;
  }
  if (a.options.MagnifyMode != kMagnifyBinocular) a.options.MagnifyVariant = 1;
  const bool fixedAreaUsable = a.options.RunMode == kTemplateTracking && !a.options.SearchLimitOn &&
                               (a.options.MosaicOn || a.options.MagnifyMode != kMagnifyOff);
  if (!fixedAreaUsable) {
    a.options.FixedAreaEffectOn = 0;
    if (a.options.RunMode == kThresholdTracking || a.options.RunMode == kEdgeTracking ||
        a.options.RunMode == kMultiPointTracking || a.options.RunMode == kStabilizationReference)
      a.options.FixedTemplateOn = 0;
  }
}

// Rules 11 to 17: zoom and rotation detection and the stabilization switches.
void stabilizationRules(StartScreenRecords a) {
  if (isTracking(a.options))
    a.options.ZoomRotationOn = a.options.StabInvertOn = a.options.StabSwitch5 = 0;
  if (a.options.RunMode == kStabilizationZoomRotation)
    a.options.ZoomRotationOn = 1;
  else if (!a.options.ZoomRotationOn)
    a.options.StabSwitch5 = 0;
  if ((a.options.ZoomRotationOn && a.options.StabSwitch4 != 3) || a.options.OverlayOn)
    a.options.EnlargedCanvasOn = 0;
  if (!a.options.ZoomRotationOn && a.options.StabSwitch4 != 3)
    a.options.StabSwitch3 = a.options.StabSwitch4 = 0;
  if (a.options.StabSwitch4 == 3) {
    if (isTracking(a.options))
      a.options.StabSwitch4 = 0;
    else
      a.options.EnlargedCanvasOn = 1;
  }
  if (a.options.ScriptBackground == kBackgroundBlack && a.options.ZoomRotationOn &&
      a.options.StabSwitch4 == 1)
    a.options.StabSwitch4 = 2;
  if (a.options.StabSwitch3 == 1) a.options.StabSwitch4 = 0;
}

// Rules 18 to 21: the result video and the search limit of overlay runs.
void outputRules(StartScreenRecords a) {
  if (!a.options.ResultVideoOn && isTracking(a.options) && !a.options.MosaicOn &&
      a.options.MagnifyMode == kMagnifyOff)
    a.options.UseAviFileWriter = 0;
  if (a.options.RunMode == kStabilizationReference ||
      a.options.RunMode == kStabilizationZoomRotation) {
    a.options.ResultVideoOn = a.options.MosaicOn = 0;
    a.options.MagnifyMode = kMagnifyOff;
  }
  if (a.options.RunMode == kTemplateTracking) a.options.ResultVideoOn = 0;
  // An overlay outside the template group follows its object within a search limit.
  if (a.options.OverlayOn && a.startScreen.MenuGroup != 2) a.options.SearchLimitOn = 1;
}

}  // namespace

void applyStartScreenRules(StartScreenRecords records) {
  matcherRules(records);
  modeRules(records);
  overlayRules(records);
  stabilizationRules(records);
  outputRules(records);
}

}  // namespace zv
