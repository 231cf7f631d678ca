#include "app/start_screen_rows.h"

#include <array>

#include "app/start_screen.h"
#include "panels/start_layout.h"

namespace zv {

namespace {

void toggle(int& value) {
  value = value ? 0 : 1;
}

bool anyEffect(const AppState& a) {
  return a.MosaicOn || a.MagnifyMode != 0 || a.EmphasizeOn || a.ColorizeOn;
}

// Turning one effect on turns every other effect and the overlay off.
void clearEffects(AppState& a) {
  a.MosaicOn = a.MagnifyMode = a.EmphasizeOn = a.ColorizeOn = 0;
  a.OverlayOn = a.OverlayFixedSize = 0;
  a.FrameMarkOn = 1;
}

// Toggles one effect switch; turning it on clears the others.
void toggleEffect(AppState& a, int AppState::*effect) {
  const bool turnOn = !(a.*effect);
  if (turnOn) clearEffects(a);
  a.*effect = turnOn ? 1 : 0;
}

// MagnifyMode picks a variant, or turns off when the same variant is clicked.
void chooseMagnifier(AppState& a, int mode) {
  if (a.MagnifyMode == mode) {
    a.MagnifyMode = 0;
    return;
  }
  clearEffects(a);
  a.MagnifyMode = mode;
}

// What the threshold and edge rows share.
void centroidGroupBase(AppState& a, RunModeValue group) {
  a.MenuGroup = group;
  a.BrightObjectOn = a.SlopeMassExtraOn = 0;
  if (group == kEdgeTracking) a.SlopeMassOn = 0;
  a.RunMode = group;
}

// Rows 18 and 21: the method area.
bool chooseCentroidGroup(AppState& a, RunModeValue group) {
  centroidGroupBase(a, group);
  a.OverlayOn = a.ZoomSearchOn = 0;
  if (a.ZoomMode <= 2) a.ZoomMode = 0;
  return true;
}

// Rows 19, 22 and 50: the overlay box; with the overlay the object's scale
// is followed in the way of the method.
void toggleOverlayOfGroup(AppState& a, int overlayZoomMode) {
  toggle(a.OverlayOn);
  if (a.OverlayOn) {
    a.ZoomMode = overlayZoomMode;
    a.MosaicOn = a.MagnifyMode = 0;
  } else {
    a.ZoomMode = 0;
  }
}

bool toggleCentroidOverlay(AppState& a, RunModeValue group, int overlayZoomMode) {
  centroidGroupBase(a, group);
  a.ZoomSearchOn = 0;
  toggleOverlayOfGroup(a, overlayZoomMode);
  return true;
}

// Rows 20 and 23: with a search limit the whole row turns the result video off.
bool limitedCentroidGroup(AppState& a, RunModeValue group) {
  if (!a.SearchLimitOn) return false;
  centroidGroupBase(a, group);
  a.ResultVideoOn = 0;
  return true;
}

void templateGroupBase(AppState& a) {
  a.MenuGroup = 2;
  a.ResultVideoOn = a.BrightObjectOn = a.SlopeMassOn = a.SlopeMassExtraOn = 0;
  a.RunMode = kTemplateTracking;
}

void multiPointGroupBase(AppState& a) {
  a.MenuGroup = 3;
  a.ZoomSearchOn = 0;
  if (a.ZoomMode <= 2) a.ZoomMode = 0;
  a.RunMode = kMultiPointTracking;
}

bool chooseStabilization(AppState& a, RunModeValue mode) {
  a.MenuGroup = a.RunMode = mode;
  a.SearchLimitOn = a.ZoomMode = a.OverlayOn = 0;
  a.FrameMarkOn = 1;
  return true;
}

bool chooseBackground(AppState& a, int background) {
  a.ScriptBackground = background;
  a.BackgroundClipName = background == 2 ? "clip" : "blankclip";
  return true;
}

bool toggleWhen(bool condition, int& value) {
  if (condition) toggle(value);
  return condition;
}

bool isStabilization(const AppState& a) {
  return a.RunMode == kStabilizationReference || a.RunMode == kStabilizationZoomRotation;
}
bool isTracking(const AppState& a) {
  return a.RunMode >= kThresholdTracking && a.RunMode <= kMultiPointTracking;
}

bool showAbout(Platform& p) {
  p.messageBox("About", "Zelkova Vovudi\n\nthe Zelkova Vovudi developers");
  return true;
}

// Rows in the order of the hit table, each with its row number.
const std::array<StartRowAction, kStartRowCount> kRows{{
    {1, [](AppState& a, Platform&, int) { a.Language = 1; return true; }},
    {2, [](AppState& a, Platform&, int) { a.Language = 0; return true; }},
    {3, [](AppState& a, Platform&, int) { return toggleWhen(a.FrameMarkOn, a.FrameMarkCross); }},
    {4, [](AppState&, Platform& p, int) { return showAbout(p); }},
    {5, [](AppState& a, Platform& p, int range) {
      p.openWithDefaultApp(helpDocumentName(range, a.Language));
      return true;
    }},
    {6, [](AppState& a, Platform&, int) { a.RunMode = kWorkshop; return true; }},
    {7, [](AppState& a, Platform&, int) { return toggleWhen(a.RunMode == kWorkshop, a.SecondVideoOn); }},
    {8, [](AppState& a, Platform&, int) { return toggleWhen(a.RunMode == kWorkshop, a.WorkshopColorPanelOn); }},
    {9, [](AppState& a, Platform&, int) { return toggleWhen(a.RunMode == kWorkshop, a.WorkshopOptionB); }},
    {10, [](AppState& a, Platform&, int) { return toggleWhen(a.RunMode == kWorkshop, a.WorkshopOverlayPanelOn); }},
    {11, [](AppState& a, Platform&, int) { return toggleWhen(true, a.WorkshopOptionA); }},
    {12, [](AppState& a, Platform&, int) { return toggleWhen(true, a.FrameMarkOn); }},
    {13, [](AppState& a, Platform&, int) {
      a.RunMode = kTemplateTracking;
      a.BlockMatcherOn = 1;
      toggleEffect(a, &AppState::ColorizeOn);
      return true;
    }},
    {14, [](AppState& a, Platform&, int) {
      a.RunMode = kSecondColorMode;
      clearEffects(a);
      a.ColorModeOptionA = 1;
      return true;
    }},
    {15, [](AppState& a, Platform&, int) { return toggleWhen(a.RunMode == kSecondColorMode, a.ColorModeOptionA); }},
    {16, [](AppState& a, Platform&, int) {
      return toggleWhen(a.RunMode == kWorkshop || a.RunMode == kSecondColorMode, a.StillImageInput);
    }},
    {17, [](AppState& a, Platform&, int) { return toggleWhen(a.RunMode == kSecondColorMode, a.ColorModeOptionB); }},
    {18, [](AppState& a, Platform&, int) { return chooseCentroidGroup(a, kThresholdTracking); }},
    {19, [](AppState& a, Platform&, int) { return toggleCentroidOverlay(a, kThresholdTracking, 3); }},
    {20, [](AppState& a, Platform&, int) { return limitedCentroidGroup(a, kThresholdTracking); }},
    {21, [](AppState& a, Platform&, int) { return chooseCentroidGroup(a, kEdgeTracking); }},
    {22, [](AppState& a, Platform&, int) { return toggleCentroidOverlay(a, kEdgeTracking, 4); }},
    {23, [](AppState& a, Platform&, int) { return limitedCentroidGroup(a, kEdgeTracking); }},
    {24, [](AppState& a, Platform&, int) {
      templateGroupBase(a);
      a.OverlayOn = a.BlockMatcherOn = 0;
      if (a.SearchLimitOn && a.ZoomMode == 2) a.ZoomMode = 1;
      return true;
    }},
    {25, [](AppState& a, Platform&, int) {
      templateGroupBase(a);
      toggle(a.OverlayOn);
      if (a.OverlayOn) a.MosaicOn = a.MagnifyMode = 0;
      return true;
    }},
    {26, [](AppState& a, Platform&, int) {
      templateGroupBase(a);
      a.BlockMatcherOn = 1;
      return true;
    }},
    {27, [](AppState& a, Platform&, int) { return toggleWhen(true, a.LineSearchOn); }},
    {28, [](AppState& a, Platform&, int) { return chooseStabilization(a, kStabilizationReference); }},
    {29, [](AppState& a, Platform&, int) { return chooseStabilization(a, kStabilizationZoomRotation); }},
    {30, [](AppState& a, Platform&, int) {
      const bool on = a.ResultVideoOn || (a.RunMode >= kStabilizationReference && a.RunMode <= kSecondColorMode) || anyEffect(a);
      return toggleWhen(on, a.UseAviFileWriter);
    }},
    {31, [](AppState& a, Platform&, int) {
      a.RunMode = kTemplateTracking;
      toggleEffect(a, &AppState::MosaicOn);
      return true;
    }},
    {32, [](AppState& a, Platform&, int) {
      a.RunMode = kTemplateTracking;
      chooseMagnifier(a, 1);
      return true;
    }},
    {33, [](AppState& a, Platform&, int) {
      a.RunMode = kTemplateTracking;
      chooseMagnifier(a, 2);
      return true;
    }},
    {34, [](AppState& a, Platform&, int) {
      a.RunMode = kTemplateTracking;
      a.BlockMatcherOn = 1;
      toggleEffect(a, &AppState::EmphasizeOn);
      return true;
    }},
    {35, [](AppState& a, Platform&, int) { return toggleWhen(isStabilization(a), a.StabInvertOn); }},
    {36, [](AppState& a, Platform&, int) { return toggleWhen(a.RunMode == kStabilizationReference, a.ZoomRotationOn); }},
    {37, [](AppState& a, Platform&, int) {
      return toggleWhen(isStabilization(a) && a.ZoomRotationOn, a.StabSwitch3);
    }},
    {38, [](AppState& a, Platform&, int) {
      if (!isStabilization(a) || !a.ZoomRotationOn || a.StabSwitch3 != 0) return false;
      a.StabSwitch4 = a.StabSwitch4 != 0 ? 0 : 1;
      return true;
    }},
    {39, [](AppState& a, Platform&, int) {
      if (a.RunMode != kStabilizationReference || a.ZoomRotationOn) return false;
      a.StabSwitch4 = a.StabSwitch4 != 0 ? 0 : 3;
      return true;
    }},
    {40, [](AppState& a, Platform&, int) {
      return toggleWhen(isStabilization(a) && a.ZoomRotationOn, a.StabSwitch5);
    }},
    {41, [](AppState& a, Platform&, int) { return toggleWhen(isTracking(a), a.EnlargedCanvasOn); }},
    {42, [](AppState& a, Platform&, int) { return toggleWhen(a.BlockMatcherOn, a.AdaptiveStepOn); }},
    {43, [](AppState& a, Platform&, int) {
      return toggleWhen(a.BlockMatcherOn && a.AdaptiveStepOn, a.StepFloorOn);
    }},
    {44, [](AppState& a, Platform&, int) {
      if (!toggleWhen(a.OverlayOn, a.OverlayFixedSize)) return false;
      if (a.OverlayFixedSize) a.MosaicOn = a.MagnifyMode = 0;
      return true;
    }},
    {45, [](AppState& a, Platform&, int) {
      return toggleWhen(a.RunMode == kTemplateTracking || a.RunMode == kStabilizationZoomRotation, a.FixedTemplateOn);
    }},
    {46, [](AppState& a, Platform&, int range) {
      if (a.ZoomMode != 1 && a.ZoomMode != 2) return false;
      a.ZoomMax = startZoomSquares()[range].zoomMax;
      a.ZoomMin = startZoomSquares()[range].zoomMin;
      return true;
    }},
    {47, [](AppState& a, Platform&, int) {
      multiPointGroupBase(a);
      a.OverlayOn = 0;
      return true;
    }},
    {48, [](AppState& a, Platform&, int) {
      multiPointGroupBase(a);
      a.MultiPointVariant = 0;
      return true;
    }},
    {49, [](AppState& a, Platform&, int) {
      multiPointGroupBase(a);
      a.MultiPointVariant = 1;
      return true;
    }},
    {50, [](AppState& a, Platform&, int) {
      a.MenuGroup = 3;
      a.ZoomSearchOn = 0;
      a.RunMode = kMultiPointTracking;
      toggleOverlayOfGroup(a, 5);
      return true;
    }},
    {51, [](AppState& a, Platform&, int) { return chooseBackground(a, 0); }},
    {52, [](AppState& a, Platform&, int) { return chooseBackground(a, 1); }},
    {53, [](AppState& a, Platform&, int) { return chooseBackground(a, 2); }},
    {54, [](AppState& a, Platform&, int) { return chooseBackground(a, 3); }},
    {55, [](AppState& a, Platform&, int) {
      const bool centroidFree = (a.MenuGroup == 0 || a.MenuGroup == 1) && !a.SearchLimitOn;
      if (a.MenuGroup != 3 && !centroidFree) return false;
      a.ResultVideoOn = 1;
      return true;
    }},
    {56, [](AppState& a, Platform&, int) { return toggleWhen(true, a.Mpeg2InputOn); }},
    {57, [](AppState& a, Platform&, int) { return toggleWhen(true, a.Deinterlace); }},
    {58, [](AppState& a, Platform&, int) {
      if (a.MagnifyMode != 2) return false;
      a.MagnifyVariant = a.MagnifyVariant == 0 ? 1 : 0;
      return true;
    }},
    {59, [](AppState& a, Platform&, int) {
      if (a.MagnifyMode != 2) return false;
      a.MagnifyVariant = a.MagnifyVariant != 2 ? 2 : 1;
      return true;
    }},
    {60, [](AppState& a, Platform&, int) {
      return toggleWhen(a.RunMode == kTemplateTracking && !a.SearchLimitOn, a.FixedAreaEffectOn);
    }},
    {61, [](AppState& a, Platform&, int) { a.FieldOrder = 0; return true; }},
    {62, [](AppState& a, Platform&, int) { a.FieldOrder = 1; return true; }},
    {63, [](AppState& a, Platform&, int) { return toggleWhen(a.MenuGroup == 3, a.BrightObjectOn); }},
    {64, [](AppState& a, Platform&, int) {
      if (!toggleWhen(a.MenuGroup == 3 || a.MenuGroup == 0, a.SlopeMassOn)) return false;
      if (!a.SlopeMassOn) a.SlopeMassExtraOn = 0;
      return true;
    }},
    {65, [](AppState& a, Platform&, int) {
      return toggleWhen(a.MenuGroup == 3 && a.SlopeMassOn, a.SlopeMassExtraOn);
    }},
    {66, [](AppState& a, Platform&, int) {
      const bool centroid = a.MenuGroup == 0 || a.MenuGroup == 1;
      return toggleWhen(centroid && !a.ResultVideoOn, a.SearchLimitOn);
    }},
    {67, [](AppState& a, Platform&, int) {
      if (a.MenuGroup != 2 && a.MenuGroup != 3) return false;
      if (!a.SearchLimitOn)
        a.SearchLimitOn = 1;
      else
        a.SearchLimitOn = a.ZoomSearchOn = a.ZoomMode = 0;
      return true;
    }},
    {68, [](AppState& a, Platform&, int) {
      if (a.MenuGroup != 2) return false;
      a.ResultVideoOn = 0;
      return true;
    }},
    {69, [](AppState& a, Platform&, int) { a.ResultVideoOn = 0; return true; }},
    {70, [](AppState& a, Platform&, int) { a.StartRequested = 1; return true; }},
    {71, [](AppState& a, Platform&, int) {
      if (!toggleWhen(a.MenuGroup == 2 && a.SearchLimitOn, a.ZoomSearchOn)) return false;
      if (a.ZoomSearchOn) {
        a.ZoomMax = 1.03f;
        a.ZoomMin = 0.97f;
        a.ZoomMode = 1;
      } else {
        a.ZoomMode = 0;
      }
      return true;
    }},
    {72, [](AppState& a, Platform&, int) { return toggleWhen(true, a.OpenScriptAtEnd); }},
    {73, [](AppState& a, Platform&, int) {
      if (a.MenuGroup != 2 || !a.BlockMatcherOn || !a.SearchLimitOn || !a.ZoomSearchOn)
        return false;
      a.ZoomMode = a.ZoomMode == 1 ? 2 : 1;
      return true;
    }},
    {74, [](AppState& a, Platform&, int) { return toggleWhen(true, a.LostCoverOn); }},
}};

}  // namespace

const std::array<StartRowAction, kStartRowCount>& startRowActions() {
  return kRows;
}

RowOutcome applyStartRow(int row, int range, AppState& app, Platform& platform) {
  if (row < 1 || row > kStartRowCount) return RowOutcome::kIgnored;
  if (!kRows[row - 1].act(app, platform, range)) return RowOutcome::kIgnored;
  // The About box and the help documents leave the menu as it is.
  return row == 4 || row == 5 ? RowOutcome::kActedQuietly : RowOutcome::kActed;
}

}  // namespace zv
