/*
 * Checks applyStartScreenRules against a table of states: each case names a rule by number, a
 * state that must or must not trigger it, and the options the rules are expected to change. Each
 * case starts from the default AppState by restoring a snapshot, sets its fields, snapshots again
 * and applies the rules; expectFields then requires the named options to hold their listed values
 * and every other start-screen option to keep its pre-rule value. A second test requires the
 * default state to pass through the rules unchanged.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/start_screen.h"
#include "app/start_screen_fields.h"

namespace zv {
namespace {

// `before` and `after` use the "Name=value" form of the field helpers, and values are compared as
// normalised text, so "1.0" and "1" agree for a float. An empty `after` asserts the rules change
// nothing.
struct RuleCase {
  const char* what;
  const char* before;
  const char* after;  // options the rules change; every other option keeps its value
};

// Each rule with the state it repairs and a state it must leave alone.
const RuleCase kRules[] = {
    {"1 adaptive step needs template group, grey match and search limit",
     "MenuGroup=2 RunMode=2 BlockMatcherOn=1 AdaptiveStepOn=1 StepFloorOn=1",
     "AdaptiveStepOn=0 StepFloorOn=0"},
    {"1 adaptive step kept",
     "MenuGroup=2 RunMode=2 BlockMatcherOn=1 SearchLimitOn=1 AdaptiveStepOn=1", ""},
    {"2 line search needs the grey match", "LineSearchOn=1", "LineSearchOn=0"},
    {"2 line search kept", "BlockMatcherOn=1 LineSearchOn=1", ""},
    {"3 colorize outside template tracking", "RunMode=3 BlockMatcherOn=1 ColorizeOn=1",
     "ColorizeOn=0"},
    {"3 emphasize without the grey match", "RunMode=2 EmphasizeOn=1", "EmphasizeOn=0"},
    {"3 emphasize kept", "RunMode=2 BlockMatcherOn=1 EmphasizeOn=1", ""},
    {"4 reminder cleared in tracking without effect", "RunMode=1 FrameMarkOn=1", "FrameMarkOn=0"},
    {"4 reminder kept with an effect", "RunMode=1 MosaicOn=1 FrameMarkOn=1", ""},
    {"4 reminder cleared in the older method", "RunMode=4 FrameMarkOn=1", "FrameMarkOn=0"},
    {"4 reminder kept with zoom and rotation", "RunMode=4 ZoomRotationOn=1 FrameMarkOn=1", ""},
    {"4 reminder kept in the workshop", "RunMode=6 FrameMarkOn=1", ""},
    {"5 workshop options outside the workshop",
     "RunMode=2 SecondVideoOn=1 WorkshopColorPanelOn=1 WorkshopOverlayPanelOn=1 WorkshopOptionA=1 "
     "ReliefMode=3",
     "SecondVideoOn=0 WorkshopColorPanelOn=0 WorkshopOverlayPanelOn=0 WorkshopOptionA=0 "
     "ReliefMode=0"},
    {"5 colour panel excludes placement panel",
     "RunMode=6 SecondVideoOn=1 WorkshopColorPanelOn=1 WorkshopOverlayPanelOn=1",
     "WorkshopOverlayPanelOn=0"},
    {"5 workshop options kept",
     "RunMode=6 SecondVideoOn=1 WorkshopOverlayPanelOn=1 WorkshopOptionA=1 ReliefMode=3", ""},
    {"6 colour-mode options and still image outside modes 6 and 7",
     "RunMode=0 ColorModeOptionA=0 ColorModeOptionB=1 StillImageInput=1",
     "ColorModeOptionA=1 ColorModeOptionB=0 StillImageInput=0"},
    {"6 still image clears the reminder in colour mode 2",
     "RunMode=7 ColorModeOptionA=0 ColorModeOptionB=1 StillImageInput=1 FrameMarkOn=1",
     "FrameMarkOn=0"},
    {"6 still image kept in the workshop", "RunMode=6 StillImageInput=1", ""},
    {"7 panels need the second video", "RunMode=6 WorkshopColorPanelOn=1",
     "WorkshopColorPanelOn=0"},
    {"7 placement panel needs the second video", "RunMode=6 WorkshopOverlayPanelOn=1",
     "WorkshopOverlayPanelOn=0"},
    {"8 step floor needs adaptive step", "StepFloorOn=1", "StepFloorOn=0"},
    {"9 overlay excludes mosaic and magnifier",
     "OverlayOn=1 MagnifyMode=2 MosaicOn=1 MagnifyVariant=0",
     "MagnifyMode=0 MosaicOn=0 MagnifyVariant=1 SearchLimitOn=1"},
    {"9 fixed size needs the overlay", "OverlayFixedSize=1", "OverlayFixedSize=0"},
    {"9 binocular look kept", "RunMode=2 MagnifyMode=2 MagnifyVariant=0", ""},
    {"9 binocular look reset for the rectangle", "RunMode=2 MagnifyMode=1 MagnifyVariant=2",
     "MagnifyVariant=1"},
    {"10 fixed area kept", "RunMode=2 MosaicOn=1 FixedAreaEffectOn=1 FixedTemplateOn=1", ""},
    {"10 fixed area with a search limit",
     "RunMode=2 SearchLimitOn=1 MosaicOn=1 FixedAreaEffectOn=1 FixedTemplateOn=1",
     "FixedAreaEffectOn=0"},
    {"10 fixed area without an effect", "RunMode=2 FixedAreaEffectOn=1", "FixedAreaEffectOn=0"},
    {"10 fixed template outside template tracking",
     "RunMode=3 FixedAreaEffectOn=1 FixedTemplateOn=1", "FixedAreaEffectOn=0 FixedTemplateOn=0"},
    {"10 fixed template kept in mode 5", "RunMode=5 FixedTemplateOn=1", "ZoomRotationOn=1"},
    {"11 stabilization switches in tracking",
     "RunMode=3 ZoomRotationOn=1 StabInvertOn=1 StabSwitch5=1",
     "ZoomRotationOn=0 StabInvertOn=0 StabSwitch5=0"},
    {"11 stabilization switches kept", "RunMode=4 ZoomRotationOn=1 StabInvertOn=1 StabSwitch5=1",
     ""},
    {"12 mode 5 detects zoom and rotation", "RunMode=5", "ZoomRotationOn=1"},
    {"12 switch 5 needs zoom and rotation", "RunMode=4 StabSwitch5=1", "StabSwitch5=0"},
    {"13 enlarged canvas with zoom and rotation", "RunMode=4 ZoomRotationOn=1 EnlargedCanvasOn=1",
     "EnlargedCanvasOn=0"},
    {"13 enlarged canvas with the script option",
     "RunMode=4 ZoomRotationOn=1 StabSwitch4=3 EnlargedCanvasOn=1", ""},
    {"13 enlarged canvas with an overlay", "OverlayOn=1 EnlargedCanvasOn=1",
     "EnlargedCanvasOn=0 SearchLimitOn=1"},
    {"13 enlarged canvas kept in tracking", "RunMode=1 EnlargedCanvasOn=1", ""},
    {"14 switches 3 and 4 need zoom and rotation", "RunMode=4 StabSwitch3=1 StabSwitch4=1",
     "StabSwitch3=0 StabSwitch4=0"},
    {"14, 15 and 17 in order", "RunMode=4 StabSwitch3=1 StabSwitch4=3",
     "StabSwitch4=0 EnlargedCanvasOn=1"},
    {"15 script option dropped in tracking", "RunMode=0 StabSwitch4=3", "StabSwitch4=0"},
    {"15 script option enlarges the canvas", "RunMode=4 StabSwitch4=3", "EnlargedCanvasOn=1"},
    {"15 in the workshop as well", "RunMode=6 StabSwitch4=3", "EnlargedCanvasOn=1"},
    {"16 black background moves switch 4 on", "RunMode=5 StabSwitch4=1",
     "ZoomRotationOn=1 StabSwitch4=2"},
    {"16 not with a white background", "RunMode=5 ScriptBackground=1 StabSwitch4=1",
     "ZoomRotationOn=1"},
    {"17 switch 3 clears switch 4", "RunMode=5 StabSwitch3=1 StabSwitch4=2",
     "ZoomRotationOn=1 StabSwitch4=0"},
    {"18 AVI writer without anything to write", "RunMode=1 UseAviFileWriter=1",
     "UseAviFileWriter=0"},
    {"18 AVI writer kept with the result video", "RunMode=1 ResultVideoOn=1 UseAviFileWriter=1",
     ""},
    {"18 AVI writer kept with mosaic", "RunMode=2 MosaicOn=1 UseAviFileWriter=1", ""},
    {"18 AVI writer kept in stabilization", "RunMode=4 UseAviFileWriter=1", ""},
    {"19 stabilization drops result video and effects",
     "RunMode=4 ResultVideoOn=1 MagnifyMode=1 MosaicOn=1",
     "ResultVideoOn=0 MagnifyMode=0 MosaicOn=0"},
    {"20 no result video in template tracking", "RunMode=2 ResultVideoOn=1", "ResultVideoOn=0"},
    {"20 result video kept in multi-point", "RunMode=3 MenuGroup=3 ResultVideoOn=1", ""},
    {"21 overlay outside the template group limits the search", "MenuGroup=3 RunMode=3 OverlayOn=1",
     "SearchLimitOn=1"},
    {"21 not in the template group", "MenuGroup=2 RunMode=2 OverlayOn=1", ""},
};

// Because expectFields checks every option, a case must also list what other rules change in the
// same state. The rule-9 overlay case thus expects SearchLimitOn=1, the change the rule-21 cases
// tie to an overlay outside the template group, and "10 fixed template kept in mode 5" expects
// ZoomRotationOn=1, which rule 12 sets in mode 5. "14, 15 and 17 in order" expects StabSwitch4=0
// together with EnlargedCanvasOn=1, the enlargement the rule-15 cases show for StabSwitch4=3.
TEST(StartScreenRules, EachRuleRepairsItsStateAndLeavesOthersAlone) {
  // One AppState for the whole table, on the heap as it holds the pixel grids.
  auto app = std::make_unique<AppState>();
  // Taken once; every case restores from it.
  const test::FieldSnapshot startValues = test::snapshotFields(*app);
  for (const RuleCase& c : kRules) {
    SCOPED_TRACE(c.what);
    // Without restoring, fields set or repaired by the previous case would remain and could
    // trigger or block rules here.
    test::restoreFields(*app, startValues);
    test::setFields(*app, c.before);
    // Taken after setFields, so `after` is measured against the case's own state: options the case
    // sets and the rules leave alone must keep the case's values.
    const test::FieldSnapshot before = test::snapshotFields(*app);
    // The rules get the options together with the screen state, since some depend on MenuGroup, as
    // the rule-1 and rule-21 cases show.
    applyStartScreenRules({app->options, app->startScreen});
    // Fields in c.after must hold those values; all others must match `before`.
    test::expectFields(*app, before, c.after);
  }
}

// The default state must be a fixed point of the rules; otherwise each case in the first test
// would see default options change that it does not list.
TEST(StartScreenRules, StartValuesAreAlreadyConsistent) {
  auto app = std::make_unique<AppState>();
  const test::FieldSnapshot before = test::snapshotFields(*app);
  applyStartScreenRules({app->options, app->startScreen});
  test::expectFields(*app, before, "");
}

}  // namespace
}  // namespace zv
