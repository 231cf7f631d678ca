/*
 * Turns a click on one of the start screen's 74 hit rows into a change of the run options and the
 * screen state in StartScreenRecords. Each row is a lambda in kRows. The lambdas are built from
 * shared helpers that keep related switches together: entering or leaving template tracking,
 * clearing the other effects, and setting the zoom search together with the overlay's size source.
 * applyStartRow checks the row number, runs entry row - 1 and maps its boolean result to a
 * RowOutcome. A row whose condition fails returns false before it changes anything.
 */
#include "app/start_screen_rows.h"

#include <array>

#include "app/start_screen.h"
#include "panels/start_layout.h"

namespace zv {

namespace {

// Any nonzero value counts as on, so 3 becomes 0 and 0 becomes 1.
void toggle(int& value) {
  value = value ? 0 : 1;
}

// Row 30 uses this to offer the AVI writer switch while any of the four effects is active.
bool anyEffect(const StartOptions& options) {
  return options.MosaicOn || options.MagnifyMode != kMagnifyOff || options.EmphasizeOn ||
         options.ColorizeOn;
}

// Turning one effect on turns every other effect and the overlay off.
void clearEffects(StartScreenRecords a) {
  a.options.MosaicOn = a.options.EmphasizeOn = a.options.ColorizeOn = 0;
  a.options.MagnifyMode = kMagnifyOff;
  a.options.OverlayOn = a.options.OverlayFixedSize = 0;
  // The frame mark is switched on with every clear. For tracking modes, modeRules keeps it only
  // while an effect is active, and toggleEffect or chooseMagnifier sets that effect right after.
  a.options.FrameMarkOn = 1;
}

// Toggles one effect switch; turning it on clears the others.
void toggleEffect(StartScreenRecords a, int StartOptions::*effect) {
  // The value is read before clearEffects, which zeroes this effect too. With ColorizeOn 0, the
  // others are cleared and it becomes 1; with ColorizeOn 1, it just becomes 0 and nothing else is
  // restored.
  const bool turnOn = !(a.options.*effect);
  if (turnOn) clearEffects(a);
  a.options.*effect = turnOn ? 1 : 0;
}

// The template trackers start searching around the object: entering template
// tracking from another mode turns the search limit on, and the whole frame
// is searched only when the user turns it off again. Leaving template
// tracking for a centroid mode gives the limit back its start value there.
void enterTemplateTracking(StartScreenRecords a) {
  // The check must run before RunMode is assigned, or it would always see template tracking.
  // Clicking while already in template tracking keeps the user's search limit.
  if (a.options.RunMode != kTemplateTracking) a.options.SearchLimitOn = 1;
  a.options.RunMode = kTemplateTracking;
}

void leaveTemplateTracking(StartScreenRecords a) {
  // This only clears the limit. Callers assign the new RunMode after this call, so the comparison
  // still sees the old mode.
  if (a.options.RunMode == kTemplateTracking) a.options.SearchLimitOn = 0;
}

// The zoom search and the overlay's size source are set together: one
// excludes the other.
void followSize(StartOptions& o, ZoomSearch zoom,
                OverlaySizeSource overlay = OverlaySizeSource::kNone) {
  // Callers that pass only the zoom kind reset the overlay's size source to kNone through the
  // default argument.
  o.ZoomSearchKind = zoom;
  o.OverlaySize = overlay;
}

// The overlay leaves no room for the mosaic or the magnifier.
void clearMagnifierAndMosaic(StartOptions& o) {
  o.MosaicOn = 0;
  o.MagnifyMode = kMagnifyOff;
}

// MagnifyMode picks a variant, or turns off when the same variant is clicked.
void chooseMagnifier(StartScreenRecords a, MagnifyShape mode) {
  // Clicking the active variant only turns the magnifier off; a different variant first clears the
  // other effects and the overlay.
  if (a.options.MagnifyMode == mode) {
    a.options.MagnifyMode = kMagnifyOff;
    return;
  }
  clearEffects(a);
  a.options.MagnifyMode = mode;
}

// What the threshold and edge rows share.
void centroidGroupBase(StartScreenRecords a, RunModeValue group) {
  // This runs before RunMode is set at the end, so leaving template tracking gives SearchLimitOn
  // back 0.
  leaveTemplateTracking(a);
  a.startScreen.MenuGroup = group;
  a.options.BrightObjectOn = a.options.SlopeMassExtraOn = 0;
  // Slope mass is cleared only for the edge group; the threshold group keeps it.
  if (group == kEdgeTracking) a.options.SlopeMassOn = 0;
  // MenuGroup and RunMode end with the same value, which the painter's groupChosen needs before it
  // draws the group's frame.
  a.options.RunMode = group;
}

// Rows 18 and 21: the method area.
bool chooseCentroidGroup(StartScreenRecords a, RunModeValue group) {
  centroidGroupBase(a, group);
  a.options.OverlayOn = a.options.ZoomSearchOn = 0;
  a.options.ZoomSearchKind = ZoomSearch::kOff;  // an overlay's size source stays
  return true;
}

// Rows 19, 22 and 50: the overlay box; with the overlay the object's scale
// is followed in the way of the method.
void toggleOverlayOfGroup(StartScreenRecords a, OverlaySizeSource sizeSource) {
  // The overlay flips. Switching it on picks this method's size source and clears magnifier and
  // mosaic; switching it off leaves the size source at kNone.
  toggle(a.options.OverlayOn);
  if (a.options.OverlayOn) {
    followSize(a.options, ZoomSearch::kOff, sizeSource);
    clearMagnifierAndMosaic(a.options);
  } else {
    followSize(a.options, ZoomSearch::kOff);
  }
}

bool toggleCentroidOverlay(StartScreenRecords a, RunModeValue group, OverlaySizeSource sizeSource) {
  centroidGroupBase(a, group);
  // Only the switch is cleared here; toggleOverlayOfGroup resets the zoom kind to kOff in both
  // branches.
  a.options.ZoomSearchOn = 0;
  toggleOverlayOfGroup(a, sizeSource);
  return true;
}

// Rows 20 and 23: with a search limit the whole row turns the result video off.
bool limitedCentroidGroup(StartScreenRecords a, RunModeValue group) {
  // This is tested before centroidGroupBase, so without a search limit the click changes neither
  // the group nor the run mode.
  if (!a.options.SearchLimitOn) return false;
  centroidGroupBase(a, group);
  a.options.ResultVideoOn = 0;
  return true;
}

void templateGroupBase(StartScreenRecords a) {
  // Menu group 2 is the template group; row 67 and matcherRules test it by this number.
  a.startScreen.MenuGroup = 2;
  a.options.ResultVideoOn = a.options.BrightObjectOn = a.options.SlopeMassOn =
      a.options.SlopeMassExtraOn = 0;
  // RunMode still holds the previous mode here, so coming from another mode sets the search limit.
  enterTemplateTracking(a);
}

void multiPointGroupBase(StartScreenRecords a) {
  leaveTemplateTracking(a);
  // Rows 63 to 65 offer the brightness and slope-mass extras by testing menu group 3.
  a.startScreen.MenuGroup = 3;
  a.options.ZoomSearchOn = 0;
  a.options.ZoomSearchKind = ZoomSearch::kOff;  // an overlay's size source stays
  a.options.RunMode = kMultiPointTracking;
}

bool chooseStabilization(StartScreenRecords a, RunModeValue mode) {
  a.startScreen.MenuGroup = a.options.RunMode = mode;
  a.options.SearchLimitOn = a.options.OverlayOn = 0;
  followSize(a.options, ZoomSearch::kOff);
  // modeRules clears the frame mark again for reference stabilization while zoom rotation is off.
  a.options.FrameMarkOn = 1;
  return true;
}

bool chooseBackground(StartScreenRecords a, ScriptBackground background) {
  a.options.ScriptBackground = background;
  // Only the frame background uses the clip itself; the other three use the blank clip name.
  a.options.BackgroundClipName = background == kBackgroundFrame ? "clip" : "blankclip";
  return true;
}

// The condition is returned so the row reports kIgnored when it did not hold. Row 3 passes
// FrameMarkOn, an int, where any nonzero value counts as true.
bool toggleWhen(bool condition, int& value) {
  if (condition) toggle(value);
  return condition;
}

bool isStabilization(const StartOptions& options) {
  return options.RunMode == kStabilizationReference ||
         options.RunMode == kStabilizationZoomRotation;
}
bool isTracking(const StartOptions& options) {
  return options.RunMode >= kThresholdTracking && options.RunMode <= kMultiPointTracking;
}

bool showAbout(Platform& p) {
  p.messageBox("About", "Zelkova Vovudi\n\nthe Zelkova Vovudi developers");
  return true;
}

// Rows in the order of the hit table, each with its row number.
const std::array<StartRowAction, kStartRowCount> kRows{{
    {1, [](StartScreenRecords a, Platform&, int) { a.options.Language = 1; return true; }},
    {2, [](StartScreenRecords a, Platform&, int) { a.options.Language = 0; return true; }},
    {3, [](StartScreenRecords a, Platform&, int) { return toggleWhen(a.options.FrameMarkOn, a.options.FrameMarkCross); }},
    {4, [](StartScreenRecords, Platform& p, int) { return showAbout(p); }},
    {5, [](StartScreenRecords a, Platform& p, int range) {
      // The clicked range and the language together pick the help document.
      p.openWithDefaultApp(helpDocumentName(range, a.options.Language));
      return true;
    }},
    {6, [](StartScreenRecords a, Platform&, int) { a.options.RunMode = kWorkshop; return true; }},
    {7, [](StartScreenRecords a, Platform&, int) { return toggleWhen(a.options.RunMode == kWorkshop, a.options.SecondVideoOn); }},
    {8, [](StartScreenRecords a, Platform&, int) { return toggleWhen(a.options.RunMode == kWorkshop, a.options.WorkshopColorPanelOn); }},
    {9, [](StartScreenRecords a, Platform&, int) { return toggleWhen(a.options.RunMode == kWorkshop, a.options.WorkshopOptionB); }},
    {10, [](StartScreenRecords a, Platform&, int) { return toggleWhen(a.options.RunMode == kWorkshop, a.options.WorkshopOverlayPanelOn); }},
    {11, [](StartScreenRecords a, Platform&, int) { return toggleWhen(true, a.options.WorkshopOptionA); }},
    {12, [](StartScreenRecords a, Platform&, int) { return toggleWhen(true, a.options.FrameMarkOn); }},
    {13, [](StartScreenRecords a, Platform&, int) {
      enterTemplateTracking(a);
      // Colorize survives matcherRules only with template tracking and the block matcher, so both
      // are set before the toggle.
      a.options.BlockMatcherOn = 1;
      toggleEffect(a, &StartOptions::ColorizeOn);
      return true;
    }},
    {14, [](StartScreenRecords a, Platform&, int) {
      a.options.RunMode = kSecondColorMode;
      // Effects are cleared on each click of this row, and option A starts on.
      clearEffects(a);
      a.options.ColorModeOptionA = 1;
      return true;
    }},
    {15, [](StartScreenRecords a, Platform&, int) { return toggleWhen(a.options.RunMode == kSecondColorMode, a.options.ColorModeOptionA); }},
    {16, [](StartScreenRecords a, Platform&, int) {
      // Still images are offered only in the workshop and the second colour mode; modeRules clears
      // the switch in any other mode.
      return toggleWhen(a.options.RunMode == kWorkshop || a.options.RunMode == kSecondColorMode, a.options.StillImageInput);
    }},
    {17, [](StartScreenRecords a, Platform&, int) { return toggleWhen(a.options.RunMode == kSecondColorMode, a.options.ColorModeOptionB); }},
    {18, [](StartScreenRecords a, Platform&, int) { return chooseCentroidGroup(a, kThresholdTracking); }},
    {19, [](StartScreenRecords a, Platform&, int) { return toggleCentroidOverlay(a, kThresholdTracking, OverlaySizeSource::kThresholdObject); }},
    {20, [](StartScreenRecords a, Platform&, int) { return limitedCentroidGroup(a, kThresholdTracking); }},
    {21, [](StartScreenRecords a, Platform&, int) { return chooseCentroidGroup(a, kEdgeTracking); }},
    {22, [](StartScreenRecords a, Platform&, int) { return toggleCentroidOverlay(a, kEdgeTracking, OverlaySizeSource::kEdgeObject); }},
    {23, [](StartScreenRecords a, Platform&, int) { return limitedCentroidGroup(a, kEdgeTracking); }},
    {24, [](StartScreenRecords a, Platform&, int) {
      templateGroupBase(a);
      a.options.OverlayOn = a.options.BlockMatcherOn = 0;
      // With a search limit, scale-and-rotation search falls back to scale only; row 73 can switch
      // it back.
      if (a.options.SearchLimitOn && a.options.ZoomSearchKind == ZoomSearch::kScaleAndRotation)
        a.options.ZoomSearchKind = ZoomSearch::kScale;
      return true;
    }},
    {25, [](StartScreenRecords a, Platform&, int) {
      templateGroupBase(a);
      toggle(a.options.OverlayOn);
      // Only switching the overlay on clears magnifier and mosaic.
      if (a.options.OverlayOn) clearMagnifierAndMosaic(a.options);
      return true;
    }},
    {26, [](StartScreenRecords a, Platform&, int) {
      templateGroupBase(a);
      a.options.BlockMatcherOn = 1;
      return true;
    }},
    {27, [](StartScreenRecords a, Platform&, int) { return toggleWhen(true, a.options.LineSearchOn); }},
    {28, [](StartScreenRecords a, Platform&, int) { return chooseStabilization(a, kStabilizationReference); }},
    {29, [](StartScreenRecords a, Platform&, int) { return chooseStabilization(a, kStabilizationZoomRotation); }},
    {30, [](StartScreenRecords a, Platform&, int) {
      // The AVI writer switch is offered with a result video, with a run mode from reference
      // stabilization to the second colour mode, or with any effect active.
      const bool on = a.options.ResultVideoOn || (a.options.RunMode >= kStabilizationReference && a.options.RunMode <= kSecondColorMode) || anyEffect(a.options);
      return toggleWhen(on, a.options.UseAviFileWriter);
    }},
    {31, [](StartScreenRecords a, Platform&, int) {
      enterTemplateTracking(a);
      toggleEffect(a, &StartOptions::MosaicOn);
      return true;
    }},
    {32, [](StartScreenRecords a, Platform&, int) {
      enterTemplateTracking(a);
      chooseMagnifier(a, kMagnifyRect);
      return true;
    }},
    {33, [](StartScreenRecords a, Platform&, int) {
      enterTemplateTracking(a);
      chooseMagnifier(a, kMagnifyBinocular);
      return true;
    }},
    {34, [](StartScreenRecords a, Platform&, int) {
      enterTemplateTracking(a);
      a.options.BlockMatcherOn = 1;
      // As in row 13, the block matcher goes on before the toggle so that matcherRules keeps
      // EmphasizeOn.
      toggleEffect(a, &StartOptions::EmphasizeOn);
      return true;
    }},
    {35, [](StartScreenRecords a, Platform&, int) { return toggleWhen(isStabilization(a.options), a.options.StabInvertOn); }},
    {36, [](StartScreenRecords a, Platform&, int) { return toggleWhen(a.options.RunMode == kStabilizationReference, a.options.ZoomRotationOn); }},
    {37, [](StartScreenRecords a, Platform&, int) {
      return toggleWhen(isStabilization(a.options) && a.options.ZoomRotationOn, a.options.StabSwitch3);
    }},
    {38, [](StartScreenRecords a, Platform&, int) {
      if (!isStabilization(a.options) || !a.options.ZoomRotationOn || a.options.StabSwitch3 != 0) return false;
      // Switch 4 toggles between 0 and 1, and only while switch 3 is 0; stabilizationRules zeroes
      // switch 4 whenever switch 3 is 1.
      a.options.StabSwitch4 = a.options.StabSwitch4 != 0 ? 0 : 1;
      return true;
    }},
    {39, [](StartScreenRecords a, Platform&, int) {
      if (a.options.RunMode != kStabilizationReference || a.options.ZoomRotationOn) return false;
      // Here the value is 3: 0 becomes 3, and any nonzero value, such as 1, becomes 0. With 3,
      // stabilizationRules turns the enlarged canvas on.
      a.options.StabSwitch4 = a.options.StabSwitch4 != 0 ? 0 : 3;
      return true;
    }},
    {40, [](StartScreenRecords a, Platform&, int) {
      return toggleWhen(isStabilization(a.options) && a.options.ZoomRotationOn, a.options.StabSwitch5);
    }},
    {41, [](StartScreenRecords a, Platform&, int) { return toggleWhen(isTracking(a.options), a.options.EnlargedCanvasOn); }},
    {42, [](StartScreenRecords a, Platform&, int) { return toggleWhen(a.options.BlockMatcherOn, a.options.AdaptiveStepOn); }},
    {43, [](StartScreenRecords a, Platform&, int) {
      return toggleWhen(a.options.BlockMatcherOn && a.options.AdaptiveStepOn, a.options.StepFloorOn);
    }},
    {44, [](StartScreenRecords a, Platform&, int) {
      // This returns false when the overlay is off, so fixed size can only be toggled on an active
      // overlay.
      if (!toggleWhen(a.options.OverlayOn, a.options.OverlayFixedSize)) return false;
      if (a.options.OverlayFixedSize) clearMagnifierAndMosaic(a.options);
      return true;
    }},
    {45, [](StartScreenRecords a, Platform&, int) {
      return toggleWhen(a.options.RunMode == kTemplateTracking || a.options.RunMode == kStabilizationZoomRotation, a.options.FixedTemplateOn);
    }},
    {46, [](StartScreenRecords a, Platform&, int range) {
      if (a.options.ZoomSearchKind == ZoomSearch::kOff) return false;
      // `range` picks the clicked zoom square; paintZoomSquare later marks the square whose
      // from..to range holds the new ZoomMax.
      a.options.ZoomMax = startZoomSquares()[range].zoomMax;
      a.options.ZoomMin = startZoomSquares()[range].zoomMin;
      return true;
    }},
    {47, [](StartScreenRecords a, Platform&, int) {
      multiPointGroupBase(a);
      a.options.OverlayOn = 0;
      return true;
    }},
    {48, [](StartScreenRecords a, Platform&, int) {
      multiPointGroupBase(a);
      a.options.MultiPointVariant = 0;
      return true;
    }},
    {49, [](StartScreenRecords a, Platform&, int) {
      multiPointGroupBase(a);
      a.options.MultiPointVariant = 1;
      return true;
    }},
    {50, [](StartScreenRecords a, Platform&, int) {
      // The steps match multiPointGroupBase except that ZoomSearchKind is not touched;
      // toggleOverlayOfGroup sets it to kOff in either branch.
      leaveTemplateTracking(a);
      a.startScreen.MenuGroup = 3;
      a.options.ZoomSearchOn = 0;
      a.options.RunMode = kMultiPointTracking;
      toggleOverlayOfGroup(a, OverlaySizeSource::kMultiPointObject);
      return true;
    }},
    {51, [](StartScreenRecords a, Platform&, int) { return chooseBackground(a, kBackgroundBlack); }},
    {52, [](StartScreenRecords a, Platform&, int) { return chooseBackground(a, kBackgroundWhite); }},
    {53, [](StartScreenRecords a, Platform&, int) { return chooseBackground(a, kBackgroundFrame); }},
    {54, [](StartScreenRecords a, Platform&, int) { return chooseBackground(a, kBackgroundMirrored); }},
    {55, [](StartScreenRecords a, Platform&, int) {
      // The result video is only switched on here: in the multi-point group, or in a centroid
      // group without a search limit. Rows 68 and 69 switch it off.
      const bool centroidFree = (a.startScreen.MenuGroup == 0 || a.startScreen.MenuGroup == 1) && !a.options.SearchLimitOn;
      if (a.startScreen.MenuGroup != 3 && !centroidFree) return false;
      a.options.ResultVideoOn = 1;
      return true;
    }},
    {56, [](StartScreenRecords a, Platform&, int) { return toggleWhen(true, a.options.Mpeg2InputOn); }},
    {57, [](StartScreenRecords a, Platform&, int) { return toggleWhen(true, a.options.Deinterlace); }},
    {58, [](StartScreenRecords a, Platform&, int) {
      if (a.options.MagnifyMode != kMagnifyBinocular) return false;
      // 0 becomes 1, and 1 or 2 becomes 0.
      a.options.MagnifyVariant = a.options.MagnifyVariant == 0 ? 1 : 0;
      return true;
    }},
    {59, [](StartScreenRecords a, Platform&, int) {
      if (a.options.MagnifyMode != kMagnifyBinocular) return false;
      // 0 and 1 become 2, and 2 becomes 1.
      a.options.MagnifyVariant = a.options.MagnifyVariant != 2 ? 2 : 1;
      return true;
    }},
    {60, [](StartScreenRecords a, Platform&, int) {
      // Fixed-area effects need template tracking without a search limit, the same test
      // overlayRules applies.
      return toggleWhen(a.options.RunMode == kTemplateTracking && !a.options.SearchLimitOn, a.options.FixedAreaEffectOn);
    }},
    {61, [](StartScreenRecords a, Platform&, int) { a.options.FieldOrder = FieldOrder::kTopFirst; return true; }},
    {62, [](StartScreenRecords a, Platform&, int) { a.options.FieldOrder = FieldOrder::kBottomFirst; return true; }},
    {63, [](StartScreenRecords a, Platform&, int) { return toggleWhen(a.startScreen.MenuGroup == 3, a.options.BrightObjectOn); }},
    {64, [](StartScreenRecords a, Platform&, int) {
      if (!toggleWhen(a.startScreen.MenuGroup == 3 || a.startScreen.MenuGroup == 0, a.options.SlopeMassOn)) return false;
      // Turning slope mass off also clears its extra option, which row 65 offers only while slope
      // mass is on.
      if (!a.options.SlopeMassOn) a.options.SlopeMassExtraOn = 0;
      return true;
    }},
    {65, [](StartScreenRecords a, Platform&, int) {
      return toggleWhen(a.startScreen.MenuGroup == 3 && a.options.SlopeMassOn, a.options.SlopeMassExtraOn);
    }},
    {66, [](StartScreenRecords a, Platform&, int) {
      const bool centroid = a.startScreen.MenuGroup == 0 || a.startScreen.MenuGroup == 1;
      // In the centroid groups, a search limit and a result video exclude each other, matching
      // rows 20 and 55.
      return toggleWhen(centroid && !a.options.ResultVideoOn, a.options.SearchLimitOn);
    }},
    {67, [](StartScreenRecords a, Platform&, int) {
      if (a.startScreen.MenuGroup != 2 && a.startScreen.MenuGroup != 3) return false;
      // Turning the limit off also stops the zoom search and resets its kind and the overlay size
      // source, since row 71 offers zoom search only with a limit.
      if (!a.options.SearchLimitOn)
        a.options.SearchLimitOn = 1;
      else {
        a.options.SearchLimitOn = a.options.ZoomSearchOn = 0;
        followSize(a.options, ZoomSearch::kOff);
      }
      return true;
    }},
    {68, [](StartScreenRecords a, Platform&, int) {
      if (a.startScreen.MenuGroup != 2) return false;
      a.options.ResultVideoOn = 0;
      return true;
    }},
    {69, [](StartScreenRecords a, Platform&, int) { a.options.ResultVideoOn = 0; return true; }},
    {70, [](StartScreenRecords a, Platform&, int) { a.startScreen.StartRequested = 1; return true; }},
    {71, [](StartScreenRecords a, Platform&, int) {
      if (!toggleWhen(a.startScreen.MenuGroup == 2 && a.options.SearchLimitOn, a.options.ZoomSearchOn)) return false;
      if (a.options.ZoomSearchOn) {
        // Each switch-on restarts the zoom range at 1.03 to 0.97 with scale-only search;
        // followSize also resets the overlay size source to kNone.
        a.options.ZoomMax = 1.03f;
        a.options.ZoomMin = 0.97f;
        followSize(a.options, ZoomSearch::kScale);
      } else {
        followSize(a.options, ZoomSearch::kOff);
      }
      return true;
    }},
    {72, [](StartScreenRecords a, Platform&, int) { return toggleWhen(true, a.options.OpenScriptAtEnd); }},
    {73, [](StartScreenRecords a, Platform&, int) {
      if (a.startScreen.MenuGroup != 2 || !a.options.BlockMatcherOn || !a.options.SearchLimitOn || !a.options.ZoomSearchOn)
        return false;
      // Alternates between scale and scale-and-rotation; any other kind becomes scale.
      const bool scaleOnly = a.options.ZoomSearchKind == ZoomSearch::kScale;
      followSize(a.options, scaleOnly ? ZoomSearch::kScaleAndRotation : ZoomSearch::kScale);
      return true;
    }},
    {74, [](StartScreenRecords a, Platform&, int) { return toggleWhen(true, a.options.LostCoverOn); }},
}};

}  // namespace

const std::array<StartRowAction, kStartRowCount>& startRowActions() {
  return kRows;
}

RowOutcome applyStartRow(int row, int range, StartScreenRecords records, Platform& platform) {
  // Rows outside 1..74 are rejected before kRows is indexed with row - 1.
  if (row < 1 || row > kStartRowCount) return RowOutcome::kIgnored;
  // The entry's row field is not read; its position in kRows alone decides which action runs.
  if (!kRows[row - 1].act(records, platform, range)) return RowOutcome::kIgnored;
  // The About box and the help documents leave the menu as it is.
  return row == 4 || row == 5 ? RowOutcome::kActedQuietly : RowOutcome::kActed;
}

}  // namespace zv
