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
  return a.options.MosaicOn || a.options.MagnifyMode != 0 || a.options.EmphasizeOn ||
         a.options.ColorizeOn;
}

// Turning one effect on turns every other effect and the overlay off.
void clearEffects(AppState& a) {
  a.options.MosaicOn = a.options.MagnifyMode = a.options.EmphasizeOn = a.options.ColorizeOn = 0;
  a.options.OverlayOn = a.options.OverlayFixedSize = 0;
  a.options.FrameMarkOn = 1;
}

// Toggles one effect switch; turning it on clears the others.
void toggleEffect(AppState& a, int StartOptions::*effect) {
  const bool turnOn = !(a.options.*effect);
  if (turnOn) clearEffects(a);
  a.options.*effect = turnOn ? 1 : 0;
}

// The template trackers start searching around the object: entering template
// tracking from another mode turns the search limit on, and the whole frame
// is searched only when the user turns it off again. Leaving template
// tracking for a centroid mode gives the limit back its start value there.
void enterTemplateTracking(AppState& a) {
  if (a.options.RunMode != kTemplateTracking) a.options.SearchLimitOn = 1;
  a.options.RunMode = kTemplateTracking;
}

void leaveTemplateTracking(AppState& a) {
  if (a.options.RunMode == kTemplateTracking) a.options.SearchLimitOn = 0;
}

// MagnifyMode picks a variant, or turns off when the same variant is clicked.
void chooseMagnifier(AppState& a, int mode) {
  if (a.options.MagnifyMode == mode) {
    a.options.MagnifyMode = 0;
    return;
  }
  clearEffects(a);
  a.options.MagnifyMode = mode;
}

// What the threshold and edge rows share.
void centroidGroupBase(AppState& a, RunModeValue group) {
  leaveTemplateTracking(a);
  a.startScreen.MenuGroup = group;
  a.options.BrightObjectOn = a.options.SlopeMassExtraOn = 0;
  if (group == kEdgeTracking) a.options.SlopeMassOn = 0;
  a.options.RunMode = group;
}

// Rows 18 and 21: the method area.
bool chooseCentroidGroup(AppState& a, RunModeValue group) {
  centroidGroupBase(a, group);
  a.options.OverlayOn = a.options.ZoomSearchOn = 0;
  if (a.options.ZoomMode <= 2) a.options.ZoomMode = 0;
  return true;
}

// Rows 19, 22 and 50: the overlay box; with the overlay the object's scale
// is followed in the way of the method.
void toggleOverlayOfGroup(AppState& a, int overlayZoomMode) {
  toggle(a.options.OverlayOn);
  if (a.options.OverlayOn) {
    a.options.ZoomMode = overlayZoomMode;
    a.options.MosaicOn = a.options.MagnifyMode = 0;
  } else {
    a.options.ZoomMode = 0;
  }
}

bool toggleCentroidOverlay(AppState& a, RunModeValue group, int overlayZoomMode) {
  centroidGroupBase(a, group);
  a.options.ZoomSearchOn = 0;
  toggleOverlayOfGroup(a, overlayZoomMode);
  return true;
}

// Rows 20 and 23: with a search limit the whole row turns the result video off.
bool limitedCentroidGroup(AppState& a, RunModeValue group) {
  if (!a.options.SearchLimitOn) return false;
  centroidGroupBase(a, group);
  a.options.ResultVideoOn = 0;
  return true;
}

void templateGroupBase(AppState& a) {
  a.startScreen.MenuGroup = 2;
  a.options.ResultVideoOn = a.options.BrightObjectOn = a.options.SlopeMassOn =
      a.options.SlopeMassExtraOn = 0;
  enterTemplateTracking(a);
}

void multiPointGroupBase(AppState& a) {
  leaveTemplateTracking(a);
  a.startScreen.MenuGroup = 3;
  a.options.ZoomSearchOn = 0;
  if (a.options.ZoomMode <= 2) a.options.ZoomMode = 0;
  a.options.RunMode = kMultiPointTracking;
}

bool chooseStabilization(AppState& a, RunModeValue mode) {
  a.startScreen.MenuGroup = a.options.RunMode = mode;
  a.options.SearchLimitOn = a.options.ZoomMode = a.options.OverlayOn = 0;
  a.options.FrameMarkOn = 1;
  return true;
}

bool chooseBackground(AppState& a, int background) {
  a.options.ScriptBackground = background;
  a.options.BackgroundClipName = background == 2 ? "clip" : "blankclip";
  return true;
}

bool toggleWhen(bool condition, int& value) {
  if (condition) toggle(value);
  return condition;
}

bool isStabilization(const AppState& a) {
  return a.options.RunMode == kStabilizationReference ||
         a.options.RunMode == kStabilizationZoomRotation;
}
bool isTracking(const AppState& a) {
  return a.options.RunMode >= kThresholdTracking && a.options.RunMode <= kMultiPointTracking;
}

bool showAbout(Platform& p) {
  p.messageBox("About", "Zelkova Vovudi\n\nthe Zelkova Vovudi developers");
  return true;
}

// Rows in the order of the hit table, each with its row number.
const std::array<StartRowAction, kStartRowCount> kRows{{
    {1, [](AppState& a, Platform&, int) { a.options.Language = 1; return true; }},
    {2, [](AppState& a, Platform&, int) { a.options.Language = 0; return true; }},
    {3, [](AppState& a, Platform&, int) { return toggleWhen(a.options.FrameMarkOn, a.options.FrameMarkCross); }},
    {4, [](AppState&, Platform& p, int) { return showAbout(p); }},
    {5, [](AppState& a, Platform& p, int range) {
      p.openWithDefaultApp(helpDocumentName(range, a.options.Language));
      return true;
    }},
    {6, [](AppState& a, Platform&, int) { a.options.RunMode = kWorkshop; return true; }},
    {7, [](AppState& a, Platform&, int) { return toggleWhen(a.options.RunMode == kWorkshop, a.options.SecondVideoOn); }},
    {8, [](AppState& a, Platform&, int) { return toggleWhen(a.options.RunMode == kWorkshop, a.options.WorkshopColorPanelOn); }},
    {9, [](AppState& a, Platform&, int) { return toggleWhen(a.options.RunMode == kWorkshop, a.options.WorkshopOptionB); }},
    {10, [](AppState& a, Platform&, int) { return toggleWhen(a.options.RunMode == kWorkshop, a.options.WorkshopOverlayPanelOn); }},
    {11, [](AppState& a, Platform&, int) { return toggleWhen(true, a.options.WorkshopOptionA); }},
    {12, [](AppState& a, Platform&, int) { return toggleWhen(true, a.options.FrameMarkOn); }},
    {13, [](AppState& a, Platform&, int) {
      enterTemplateTracking(a);
      a.options.BlockMatcherOn = 1;
      toggleEffect(a, &StartOptions::ColorizeOn);
      return true;
    }},
    {14, [](AppState& a, Platform&, int) {
      a.options.RunMode = kSecondColorMode;
      clearEffects(a);
      a.options.ColorModeOptionA = 1;
      return true;
    }},
    {15, [](AppState& a, Platform&, int) { return toggleWhen(a.options.RunMode == kSecondColorMode, a.options.ColorModeOptionA); }},
    {16, [](AppState& a, Platform&, int) {
      return toggleWhen(a.options.RunMode == kWorkshop || a.options.RunMode == kSecondColorMode, a.options.StillImageInput);
    }},
    {17, [](AppState& a, Platform&, int) { return toggleWhen(a.options.RunMode == kSecondColorMode, a.options.ColorModeOptionB); }},
    {18, [](AppState& a, Platform&, int) { return chooseCentroidGroup(a, kThresholdTracking); }},
    {19, [](AppState& a, Platform&, int) { return toggleCentroidOverlay(a, kThresholdTracking, 3); }},
    {20, [](AppState& a, Platform&, int) { return limitedCentroidGroup(a, kThresholdTracking); }},
    {21, [](AppState& a, Platform&, int) { return chooseCentroidGroup(a, kEdgeTracking); }},
    {22, [](AppState& a, Platform&, int) { return toggleCentroidOverlay(a, kEdgeTracking, 4); }},
    {23, [](AppState& a, Platform&, int) { return limitedCentroidGroup(a, kEdgeTracking); }},
    {24, [](AppState& a, Platform&, int) {
      templateGroupBase(a);
      a.options.OverlayOn = a.options.BlockMatcherOn = 0;
      if (a.options.SearchLimitOn && a.options.ZoomMode == 2) a.options.ZoomMode = 1;
      return true;
    }},
    {25, [](AppState& a, Platform&, int) {
      templateGroupBase(a);
      toggle(a.options.OverlayOn);
      if (a.options.OverlayOn) a.options.MosaicOn = a.options.MagnifyMode = 0;
      return true;
    }},
    {26, [](AppState& a, Platform&, int) {
      templateGroupBase(a);
      a.options.BlockMatcherOn = 1;
      return true;
    }},
    {27, [](AppState& a, Platform&, int) { return toggleWhen(true, a.options.LineSearchOn); }},
    {28, [](AppState& a, Platform&, int) { return chooseStabilization(a, kStabilizationReference); }},
    {29, [](AppState& a, Platform&, int) { return chooseStabilization(a, kStabilizationZoomRotation); }},
    {30, [](AppState& a, Platform&, int) {
      const bool on = a.options.ResultVideoOn || (a.options.RunMode >= kStabilizationReference && a.options.RunMode <= kSecondColorMode) || anyEffect(a);
      return toggleWhen(on, a.options.UseAviFileWriter);
    }},
    {31, [](AppState& a, Platform&, int) {
      enterTemplateTracking(a);
      toggleEffect(a, &StartOptions::MosaicOn);
      return true;
    }},
    {32, [](AppState& a, Platform&, int) {
      enterTemplateTracking(a);
      chooseMagnifier(a, 1);
      return true;
    }},
    {33, [](AppState& a, Platform&, int) {
      enterTemplateTracking(a);
      chooseMagnifier(a, 2);
      return true;
    }},
    {34, [](AppState& a, Platform&, int) {
      enterTemplateTracking(a);
      a.options.BlockMatcherOn = 1;
      toggleEffect(a, &StartOptions::EmphasizeOn);
      return true;
    }},
    {35, [](AppState& a, Platform&, int) { return toggleWhen(isStabilization(a), a.options.StabInvertOn); }},
    {36, [](AppState& a, Platform&, int) { return toggleWhen(a.options.RunMode == kStabilizationReference, a.options.ZoomRotationOn); }},
    {37, [](AppState& a, Platform&, int) {
      return toggleWhen(isStabilization(a) && a.options.ZoomRotationOn, a.options.StabSwitch3);
    }},
    {38, [](AppState& a, Platform&, int) {
      if (!isStabilization(a) || !a.options.ZoomRotationOn || a.options.StabSwitch3 != 0) return false;
      a.options.StabSwitch4 = a.options.StabSwitch4 != 0 ? 0 : 1;
      return true;
    }},
    {39, [](AppState& a, Platform&, int) {
      if (a.options.RunMode != kStabilizationReference || a.options.ZoomRotationOn) return false;
      a.options.StabSwitch4 = a.options.StabSwitch4 != 0 ? 0 : 3;
      return true;
    }},
    {40, [](AppState& a, Platform&, int) {
      return toggleWhen(isStabilization(a) && a.options.ZoomRotationOn, a.options.StabSwitch5);
    }},
    {41, [](AppState& a, Platform&, int) { return toggleWhen(isTracking(a), a.options.EnlargedCanvasOn); }},
    {42, [](AppState& a, Platform&, int) { return toggleWhen(a.options.BlockMatcherOn, a.options.AdaptiveStepOn); }},
    {43, [](AppState& a, Platform&, int) {
      return toggleWhen(a.options.BlockMatcherOn && a.options.AdaptiveStepOn, a.options.StepFloorOn);
    }},
    {44, [](AppState& a, Platform&, int) {
      if (!toggleWhen(a.options.OverlayOn, a.options.OverlayFixedSize)) return false;
      if (a.options.OverlayFixedSize) a.options.MosaicOn = a.options.MagnifyMode = 0;
      return true;
    }},
    {45, [](AppState& a, Platform&, int) {
      return toggleWhen(a.options.RunMode == kTemplateTracking || a.options.RunMode == kStabilizationZoomRotation, a.options.FixedTemplateOn);
    }},
    {46, [](AppState& a, Platform&, int range) {
      if (a.options.ZoomMode != 1 && a.options.ZoomMode != 2) return false;
      a.options.ZoomMax = startZoomSquares()[range].zoomMax;
      a.options.ZoomMin = startZoomSquares()[range].zoomMin;
      return true;
    }},
    {47, [](AppState& a, Platform&, int) {
      multiPointGroupBase(a);
      a.options.OverlayOn = 0;
      return true;
    }},
    {48, [](AppState& a, Platform&, int) {
      multiPointGroupBase(a);
      a.options.MultiPointVariant = 0;
      return true;
    }},
    {49, [](AppState& a, Platform&, int) {
      multiPointGroupBase(a);
      a.options.MultiPointVariant = 1;
      return true;
    }},
    {50, [](AppState& a, Platform&, int) {
      leaveTemplateTracking(a);
      a.startScreen.MenuGroup = 3;
      a.options.ZoomSearchOn = 0;
      a.options.RunMode = kMultiPointTracking;
      toggleOverlayOfGroup(a, 5);
      return true;
    }},
    {51, [](AppState& a, Platform&, int) { return chooseBackground(a, 0); }},
    {52, [](AppState& a, Platform&, int) { return chooseBackground(a, 1); }},
    {53, [](AppState& a, Platform&, int) { return chooseBackground(a, 2); }},
    {54, [](AppState& a, Platform&, int) { return chooseBackground(a, 3); }},
    {55, [](AppState& a, Platform&, int) {
      const bool centroidFree = (a.startScreen.MenuGroup == 0 || a.startScreen.MenuGroup == 1) && !a.options.SearchLimitOn;
      if (a.startScreen.MenuGroup != 3 && !centroidFree) return false;
      a.options.ResultVideoOn = 1;
      return true;
    }},
    {56, [](AppState& a, Platform&, int) { return toggleWhen(true, a.options.Mpeg2InputOn); }},
    {57, [](AppState& a, Platform&, int) { return toggleWhen(true, a.options.Deinterlace); }},
    {58, [](AppState& a, Platform&, int) {
      if (a.options.MagnifyMode != 2) return false;
      a.options.MagnifyVariant = a.options.MagnifyVariant == 0 ? 1 : 0;
      return true;
    }},
    {59, [](AppState& a, Platform&, int) {
      if (a.options.MagnifyMode != 2) return false;
      a.options.MagnifyVariant = a.options.MagnifyVariant != 2 ? 2 : 1;
      return true;
    }},
    {60, [](AppState& a, Platform&, int) {
      return toggleWhen(a.options.RunMode == kTemplateTracking && !a.options.SearchLimitOn, a.options.FixedAreaEffectOn);
    }},
    {61, [](AppState& a, Platform&, int) { a.options.FieldOrder = 0; return true; }},
    {62, [](AppState& a, Platform&, int) { a.options.FieldOrder = 1; return true; }},
    {63, [](AppState& a, Platform&, int) { return toggleWhen(a.startScreen.MenuGroup == 3, a.options.BrightObjectOn); }},
    {64, [](AppState& a, Platform&, int) {
      if (!toggleWhen(a.startScreen.MenuGroup == 3 || a.startScreen.MenuGroup == 0, a.options.SlopeMassOn)) return false;
      if (!a.options.SlopeMassOn) a.options.SlopeMassExtraOn = 0;
      return true;
    }},
    {65, [](AppState& a, Platform&, int) {
      return toggleWhen(a.startScreen.MenuGroup == 3 && a.options.SlopeMassOn, a.options.SlopeMassExtraOn);
    }},
    {66, [](AppState& a, Platform&, int) {
      const bool centroid = a.startScreen.MenuGroup == 0 || a.startScreen.MenuGroup == 1;
      return toggleWhen(centroid && !a.options.ResultVideoOn, a.options.SearchLimitOn);
    }},
    {67, [](AppState& a, Platform&, int) {
      if (a.startScreen.MenuGroup != 2 && a.startScreen.MenuGroup != 3) return false;
      if (!a.options.SearchLimitOn)
        a.options.SearchLimitOn = 1;
      else
        a.options.SearchLimitOn = a.options.ZoomSearchOn = a.options.ZoomMode = 0;
      return true;
    }},
    {68, [](AppState& a, Platform&, int) {
      if (a.startScreen.MenuGroup != 2) return false;
      a.options.ResultVideoOn = 0;
      return true;
    }},
    {69, [](AppState& a, Platform&, int) { a.options.ResultVideoOn = 0; return true; }},
    {70, [](AppState& a, Platform&, int) { a.startScreen.StartRequested = 1; return true; }},
    {71, [](AppState& a, Platform&, int) {
      if (!toggleWhen(a.startScreen.MenuGroup == 2 && a.options.SearchLimitOn, a.options.ZoomSearchOn)) return false;
      if (a.options.ZoomSearchOn) {
        a.options.ZoomMax = 1.03f;
        a.options.ZoomMin = 0.97f;
        a.options.ZoomMode = 1;
      } else {
        a.options.ZoomMode = 0;
      }
      return true;
    }},
    {72, [](AppState& a, Platform&, int) { return toggleWhen(true, a.options.OpenScriptAtEnd); }},
    {73, [](AppState& a, Platform&, int) {
      if (a.startScreen.MenuGroup != 2 || !a.options.BlockMatcherOn || !a.options.SearchLimitOn || !a.options.ZoomSearchOn)
        return false;
      a.options.ZoomMode = a.options.ZoomMode == 1 ? 2 : 1;
      return true;
    }},
    {74, [](AppState& a, Platform&, int) { return toggleWhen(true, a.options.LostCoverOn); }},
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
