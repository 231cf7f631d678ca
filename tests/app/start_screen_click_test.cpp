/*
 * Tests how the start screen answers mouse clicks, mostly through one table. For each ClickCase,
 * the AppState fields are put back to their start values, the case's "before" options are set, one
 * click is sent to startScreenClick, and every snapshotted field is compared. Only the fields
 * named in "after", plus RedrawStart=1, may change. Separate tests cover the help buttons that
 * open documents, the About message, which mouse events reach the click handler, and an ordered
 * sequence of hidden click points.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/start_screen.h"
#include "app/start_screen_fields.h"
#include "app/start_screen_rows.h"
#include "panels/start_layout.h"
#include "platform/scripted_platform.h"

namespace zv {
namespace {

// The option strings are space-separated Name=value pairs read by test::setFields and
// test::expectFields. An empty "after" means the click only sets RedrawStart, as in the
// template-tracking case of row 24.
struct ClickCase {
  // Label passed to SCOPED_TRACE, so a failing comparison names its case.
  const char* what;
  const char* before;  // options set before the click
  // Click position in start screen pixels; several cases hit the same spot under different
  // options.
  int x, y;
  const char* after;  // options the click changes; "-": nothing changes, no redraw
};

// Every hit row with both sides of its condition, and the clicks that act on
// several rows at once. Options not named after the click must keep their value.
const ClickCase kClicks[] = {
    {"row 1 German", "", 490, 90, "Language=1"},
    {"row 2 English", "Language=1", 540, 90, "Language=0"},
    {"row 3 with the reminder", "FrameMarkOn=1", 627, 90, "FrameMarkCross=1"},
    {"row 3 without the reminder", "", 627, 90, "-"},
    {"row 6 workshop", "", 660, 72, "RunMode=6"},
    {"row 7 in the workshop", "RunMode=6", 769, 83, "SecondVideoOn=1"},
    {"row 7 outside the workshop", "", 769, 83, "-"},
    {"row 8 in the workshop", "RunMode=6", 769, 96, "WorkshopColorPanelOn=1"},
    {"row 8 outside the workshop", "RunMode=7", 769, 96, "-"},
    {"row 9 in the workshop", "RunMode=6", 769, 109, "WorkshopOptionB=1"},
    {"row 9 outside the workshop", "RunMode=2", 769, 109, "-"},
    {"row 10 in the workshop, off", "RunMode=6 WorkshopOverlayPanelOn=1", 769, 122,
     "WorkshopOverlayPanelOn=0"},
    {"row 10 outside the workshop", "", 769, 122, "-"},
    {"row 11 in any mode", "", 769, 70, "WorkshopOptionA=1"},
    {"row 12 reminder on", "", 595, 75, "FrameMarkOn=1"},
    {"row 12 reminder off", "FrameMarkOn=1", 595, 75, "FrameMarkOn=0"},
    {"row 13 colorize on clears the effects", "MosaicOn=1 OverlayOn=1 OverlayFixedSize=1", 660, 57,
     "RunMode=2 SearchLimitOn=1 BlockMatcherOn=1 ColorizeOn=1 MosaicOn=0 OverlayOn=0 "
     "OverlayFixedSize=0 FrameMarkOn=1"},
    {"row 13 colorize off", "ColorizeOn=1", 660, 57,
     "RunMode=2 SearchLimitOn=1 BlockMatcherOn=1 ColorizeOn=0"},
    {"row 13 in template tracking keeps the search limit off", "RunMode=2 ColorizeOn=1", 660, 57,
     "BlockMatcherOn=1 ColorizeOn=0"},
    {"row 14 second colour mode", "RunMode=2 MosaicOn=1 ColorModeOptionA=0", 737, 54,
     "RunMode=7 MosaicOn=0 FrameMarkOn=1 ColorModeOptionA=1"},
    {"row 15 in colour mode 2", "RunMode=7", 875, 54, "ColorModeOptionA=0"},
    {"row 15 in another mode", "RunMode=6", 875, 54, "-"},
    {"row 16 in the workshop", "RunMode=6", 807, 54, "StillImageInput=1"},
    {"row 16 in colour mode 2", "RunMode=7 StillImageInput=1", 807, 54, "StillImageInput=0"},
    {"row 16 in template tracking", "RunMode=2", 807, 54, "-"},
    {"row 17 in colour mode 2", "RunMode=7", 807, 44, "ColorModeOptionB=1"},
    {"row 17 in the workshop", "RunMode=6", 807, 44, "-"},
    {"row 18 resets the template zoom modes",
     "MenuGroup=2 RunMode=2 OverlayOn=1 ZoomSearchOn=1 BrightObjectOn=1 SlopeMassExtraOn=1 "
     "ZoomMode=2",
     120, 95,
     "MenuGroup=0 RunMode=0 OverlayOn=0 ZoomSearchOn=0 BrightObjectOn=0 SlopeMassExtraOn=0 "
     "ZoomMode=0"},
    {"row 18 keeps an overlay zoom mode and slope & mass",
     "MenuGroup=1 RunMode=1 ZoomMode=4 SlopeMassOn=1", 120, 95, "MenuGroup=0 RunMode=0"},
    {"rows 18 and 20 with a search limit", "MenuGroup=3 RunMode=3 SearchLimitOn=1 ResultVideoOn=1",
     120, 95, "MenuGroup=0 RunMode=0 ResultVideoOn=0"},
    {"row 18 from template tracking gives the search limit its start value",
     "MenuGroup=2 RunMode=2 SearchLimitOn=1", 120, 95, "MenuGroup=0 RunMode=0 SearchLimitOn=0"},
    {"row 18 without a search limit keeps the result video",
     "MenuGroup=3 RunMode=3 ResultVideoOn=1", 120, 95, "MenuGroup=0 RunMode=0"},
    {"row 19 overlay on clears mosaic and magnifier",
     "MenuGroup=2 RunMode=2 MosaicOn=1 MagnifyMode=2 ZoomSearchOn=1", 35, 98,
     "MenuGroup=0 RunMode=0 MosaicOn=0 MagnifyMode=0 ZoomSearchOn=0 OverlayOn=1 ZoomMode=3"},
    {"row 19 overlay off", "OverlayOn=1 ZoomMode=3", 35, 98, "OverlayOn=0 ZoomMode=0"},
    {"rows 19 and 20 with a search limit", "SearchLimitOn=1 ResultVideoOn=1", 35, 98,
     "OverlayOn=1 ZoomMode=3 ResultVideoOn=0"},
    {"row 21 edges", "SlopeMassOn=1 ZoomMode=1 OverlayOn=1", 120, 140,
     "MenuGroup=1 RunMode=1 SlopeMassOn=0 ZoomMode=0 OverlayOn=0"},
    {"row 22 edge overlay", "SlopeMassOn=1", 35, 145,
     "MenuGroup=1 RunMode=1 SlopeMassOn=0 OverlayOn=1 ZoomMode=4"},
    {"rows 21 and 23 with a search limit", "SearchLimitOn=1 ResultVideoOn=1", 120, 140,
     "MenuGroup=1 RunMode=1 ResultVideoOn=0"},
    {"row 24 template", "BlockMatcherOn=1 OverlayOn=1 ResultVideoOn=1 SlopeMassOn=1", 100, 190,
     "MenuGroup=2 RunMode=2 SearchLimitOn=1 BlockMatcherOn=0 OverlayOn=0 ResultVideoOn=0 "
     "SlopeMassOn=0"},
    {"row 24 with a search limit takes rotation back", "SearchLimitOn=1 ZoomMode=2", 100, 190,
     "MenuGroup=2 RunMode=2 ZoomMode=1"},
    {"row 24 in template tracking without a search limit", "MenuGroup=2 RunMode=2 ZoomMode=2", 100,
     190, ""},
    {"row 25 template overlay leaves the block matcher", "BlockMatcherOn=1 MosaicOn=1 ZoomMode=1",
     35, 190, "MenuGroup=2 RunMode=2 SearchLimitOn=1 OverlayOn=1 MosaicOn=0"},
    {"row 26 grey match", "", 175, 190, "MenuGroup=2 RunMode=2 SearchLimitOn=1 BlockMatcherOn=1"},
    {"row 27 line search", "", 201, 190, "LineSearchOn=1"},
    {"row 28 reference stabilization", "SearchLimitOn=1 ZoomMode=3 OverlayOn=1", 90, 400,
     "MenuGroup=4 RunMode=4 SearchLimitOn=0 ZoomMode=0 OverlayOn=0 FrameMarkOn=1"},
    {"row 29 zoom and rotation", "", 190, 400, "MenuGroup=5 RunMode=5 FrameMarkOn=1"},
    {"row 30 with the result video", "ResultVideoOn=1", 24, 342, "UseAviFileWriter=1"},
    {"row 30 in a stabilization mode", "RunMode=5", 24, 342, "UseAviFileWriter=1"},
    {"row 30 with an effect", "EmphasizeOn=1", 24, 342, "UseAviFileWriter=1"},
    {"row 30 with nothing to write", "", 24, 342, "-"},
    {"row 31 mosaic from the threshold group", "ColorizeOn=1 OverlayOn=1", 340, 341,
     "RunMode=2 SearchLimitOn=1 MosaicOn=1 ColorizeOn=0 OverlayOn=0 FrameMarkOn=1"},
    {"row 31 mosaic off", "MosaicOn=1", 340, 341, "RunMode=2 SearchLimitOn=1 MosaicOn=0"},
    {"row 32 magnifier rectangle", "MagnifyMode=2", 490, 341,
     "RunMode=2 SearchLimitOn=1 MagnifyMode=1 FrameMarkOn=1"},
    {"row 32 magnifier rectangle off", "MagnifyMode=1", 490, 341,
     "RunMode=2 SearchLimitOn=1 MagnifyMode=0"},
    {"row 33 binoculars", "MosaicOn=1", 780, 341,
     "RunMode=2 SearchLimitOn=1 MagnifyMode=2 MosaicOn=0 FrameMarkOn=1"},
    {"row 33 binoculars off", "MagnifyMode=2", 780, 341, "RunMode=2 SearchLimitOn=1 MagnifyMode=0"},
    {"row 34 emphasize", "ColorizeOn=1", 661, 341,
     "RunMode=2 SearchLimitOn=1 BlockMatcherOn=1 EmphasizeOn=1 ColorizeOn=0 FrameMarkOn=1"},
    {"row 35 in stabilization", "RunMode=5", 224, 383, "StabInvertOn=1"},
    {"row 35 in tracking", "RunMode=3", 224, 383, "-"},
    {"row 36 in the older method", "RunMode=4", 224, 399, "ZoomRotationOn=1"},
    {"row 36 in mode 5", "RunMode=5", 224, 399, "-"},
    {"row 37 with zoom and rotation", "RunMode=5 ZoomRotationOn=1", 224, 416, "StabSwitch3=1"},
    {"row 37 without", "RunMode=4", 224, 416, "-"},
    {"row 38 on", "RunMode=5 ZoomRotationOn=1", 224, 431, "StabSwitch4=1"},
    {"row 38 off from 2", "RunMode=5 ZoomRotationOn=1 StabSwitch4=2", 224, 431, "StabSwitch4=0"},
    {"row 38 blocked by switch 3", "RunMode=5 ZoomRotationOn=1 StabSwitch3=1", 224, 431, "-"},
    {"row 39 script option on", "RunMode=4", 224, 431, "StabSwitch4=3"},
    {"row 39 script option off", "RunMode=4 StabSwitch4=3", 224, 431, "StabSwitch4=0"},
    {"rows 38 and 39 in tracking", "RunMode=0", 224, 431, "-"},
    {"row 40 with zoom and rotation", "RunMode=4 ZoomRotationOn=1", 224, 447, "StabSwitch5=1"},
    {"row 40 without", "RunMode=4", 224, 447, "-"},
    {"row 41 in tracking", "RunMode=3", 340, 298, "EnlargedCanvasOn=1"},
    {"row 41 in stabilization", "RunMode=4", 340, 298, "-"},
    {"row 42 with the grey match", "BlockMatcherOn=1", 490, 266, "AdaptiveStepOn=1"},
    {"row 42 without", "", 490, 266, "-"},
    {"row 43 with adaptive step", "BlockMatcherOn=1 AdaptiveStepOn=1", 493, 282, "StepFloorOn=1"},
    {"row 43 without adaptive step", "BlockMatcherOn=1", 493, 282, "-"},
    {"row 44 fixed overlay size clears the effects", "OverlayOn=1 MosaicOn=1", 340, 325,
     "OverlayFixedSize=1 MosaicOn=0"},
    {"row 44 off keeps the effects", "OverlayOn=1 OverlayFixedSize=1 MosaicOn=1", 340, 325,
     "OverlayFixedSize=0"},
    {"row 44 without an overlay", "", 340, 325, "-"},
    {"row 45 in template tracking", "RunMode=2", 490, 308, "FixedTemplateOn=1"},
    {"row 45 in mode 5", "RunMode=5 FixedTemplateOn=1", 490, 308, "FixedTemplateOn=0"},
    {"row 45 in the older method", "RunMode=4", 490, 308, "-"},
    {"row 46 first zoom factor", "ZoomMode=1", 234, 298, "ZoomMax=1.01 ZoomMin=0.99"},
    {"row 46 fourth zoom factor", "ZoomMode=2", 282, 298, "ZoomMax=1.04 ZoomMin=0.96"},
    {"row 46 last zoom factor", "ZoomMode=1", 316, 298, "ZoomMax=1.06 ZoomMin=0.94"},
    {"row 46 without zoom search", "ZoomMode=3", 234, 298, "-"},
    {"row 46 between two squares", "ZoomMode=1", 242, 298, "-"},
    {"row 47 multi-point", "OverlayOn=1 ZoomMode=5", 100, 235, "MenuGroup=3 RunMode=3 OverlayOn=0"},
    {"row 47 resets zoom search", "ZoomMode=2 ZoomSearchOn=1", 100, 235,
     "MenuGroup=3 RunMode=3 ZoomMode=0 ZoomSearchOn=0"},
    {"row 48 fixed threshold keeps the overlay", "OverlayOn=1 MultiPointVariant=1", 175, 228,
     "MenuGroup=3 RunMode=3 MultiPointVariant=0"},
    {"row 49 relative threshold", "", 175, 246, "MenuGroup=3 RunMode=3 MultiPointVariant=1"},
    {"row 50 multi-point overlay", "MagnifyMode=1", 35, 237,
     "MenuGroup=3 RunMode=3 OverlayOn=1 ZoomMode=5 MagnifyMode=0"},
    {"row 50 overlay off", "OverlayOn=1 ZoomMode=5", 35, 237,
     "MenuGroup=3 RunMode=3 OverlayOn=0 ZoomMode=0"},
    {"row 51 black", "ScriptBackground=2 BackgroundClipName=clip", 330, 98,
     "ScriptBackground=0 BackgroundClipName=blankclip"},
    {"row 52 white", "", 330, 144, "ScriptBackground=1"},
    {"row 53 the video itself", "", 330, 190, "ScriptBackground=2 BackgroundClipName=clip"},
    {"row 54 mirrored", "ScriptBackground=2 BackgroundClipName=clip", 330, 237,
     "ScriptBackground=3 BackgroundClipName=blankclip"},
    {"row 55 in multi-point", "MenuGroup=3", 462, 165, "ResultVideoOn=1"},
    {"row 55 in threshold without search limit", "", 462, 165, "ResultVideoOn=1"},
    {"row 55 in edges with search limit", "MenuGroup=1 SearchLimitOn=1", 462, 165, "-"},
    {"row 55 in stabilization", "MenuGroup=4", 462, 165, "-"},
    {"row 68 on the same box in the template group", "MenuGroup=2 ResultVideoOn=1", 462, 165,
     "ResultVideoOn=0"},
    {"row 56 MPEG-2", "", 462, 181, "Mpeg2InputOn=1"},
    {"row 57 deinterlace", "", 661, 25, "Deinterlace=1"},
    {"row 58 rim from black outside", "MagnifyMode=2", 783, 357, "MagnifyVariant=0"},
    {"row 58 rim off", "MagnifyMode=2 MagnifyVariant=0", 783, 357, "MagnifyVariant=1"},
    {"row 58 from soft edge", "MagnifyMode=2 MagnifyVariant=2", 783, 357, "MagnifyVariant=0"},
    {"row 58 without binoculars", "MagnifyMode=1", 783, 357, "-"},
    {"row 59 soft edge", "MagnifyMode=2 MagnifyVariant=0", 783, 368, "MagnifyVariant=2"},
    {"row 59 soft edge off", "MagnifyMode=2 MagnifyVariant=2", 783, 368, "MagnifyVariant=1"},
    {"row 59 without binoculars", "", 783, 368, "-"},
    {"row 60 in template tracking", "RunMode=2", 661, 357, "FixedAreaEffectOn=1"},
    {"row 60 with a search limit", "RunMode=2 SearchLimitOn=1", 661, 357, "-"},
    {"row 61 top field", "FieldOrder=1", 683, 41, "FieldOrder=0"},
    {"row 62 bottom field", "", 719, 41, "FieldOrder=1"},
    {"row 63 in multi-point", "MenuGroup=3", 24, 266, "BrightObjectOn=1"},
    {"row 63 elsewhere", "MenuGroup=2", 24, 266, "-"},
    {"row 64 in threshold", "", 145, 266, "SlopeMassOn=1"},
    {"row 64 off clears the circle", "MenuGroup=3 SlopeMassOn=1 SlopeMassExtraOn=1", 145, 266,
     "SlopeMassOn=0 SlopeMassExtraOn=0"},
    {"row 64 in edges", "MenuGroup=1", 145, 266, "-"},
    {"row 65 with slope & mass", "MenuGroup=3 SlopeMassOn=1", 340, 266, "SlopeMassExtraOn=1"},
    {"row 65 without", "MenuGroup=3", 340, 266, "-"},
    {"row 66 in edges", "MenuGroup=1", 340, 282, "SearchLimitOn=1"},
    {"row 66 with the result video", "ResultVideoOn=1", 340, 282, "-"},
    {"row 67 on in the template group", "MenuGroup=2", 340, 282, "SearchLimitOn=1"},
    {"row 67 off takes the zoom search along",
     "MenuGroup=3 SearchLimitOn=1 ZoomSearchOn=1 ZoomMode=2", 340, 282,
     "SearchLimitOn=0 ZoomSearchOn=0 ZoomMode=0"},
    {"rows 66 and 67 in stabilization", "MenuGroup=4", 340, 282, "-"},
    {"row 69 result video off", "ResultVideoOn=1", 533, 165, "ResultVideoOn=0"},
    {"row 70 start", "", 520, 230, "StartRequested=1"},
    {"row 71 zoom search on", "MenuGroup=2 SearchLimitOn=1", 145, 282,
     "ZoomSearchOn=1 ZoomMax=1.03 ZoomMin=0.97 ZoomMode=1"},
    {"row 71 zoom search off", "MenuGroup=2 SearchLimitOn=1 ZoomSearchOn=1 ZoomMode=2", 145, 282,
     "ZoomSearchOn=0 ZoomMode=0"},
    {"row 71 without a search limit", "MenuGroup=2", 145, 282, "-"},
    {"row 72 script at the end", "", 462, 197, "OpenScriptAtEnd=0"},
    {"row 73 rotation on", "MenuGroup=2 BlockMatcherOn=1 SearchLimitOn=1 ZoomSearchOn=1 ZoomMode=1",
     24, 282, "ZoomMode=2"},
    {"row 73 rotation off",
     "MenuGroup=2 BlockMatcherOn=1 SearchLimitOn=1 ZoomSearchOn=1 ZoomMode=2", 24, 282,
     "ZoomMode=1"},
    {"row 73 without the grey match", "MenuGroup=2 SearchLimitOn=1 ZoomSearchOn=1 ZoomMode=1", 24,
     282, "-"},
    {"row 74 lost cover off", "", 340, 357, "LostCoverOn=0"},
    {"row 74 lost cover on", "LostCoverOn=0", 340, 357, "LostCoverOn=1"},
    {"a click on no area", "", 440, 300, "-"},
};

// Row numbers in startRowActions start at 1 and match the table index plus one over all
// kStartRowCount entries. This is what lets the case labels in kClicks name a row by number.
TEST(startScreenRows, EveryActionCarriesTheRowNumberOfItsPlaceInTheTable) {
  const auto& rows = startRowActions();
  for (int i = 0; i < kStartRowCount; ++i) {
    EXPECT_EQ(rows[i].row, i + 1) << "entry " << i;
    // A row with no action would be hit by its area but could never change anything.
    EXPECT_NE(rows[i].act, nullptr) << "row " << i + 1;
  }
}

TEST(startScreenClick, EachRowActsOnItsOptionsOnly) {
  auto app = std::make_unique<AppState>();
  // Taken once from a fresh AppState and restored before every case, so a case never inherits
  // options set by an earlier one.
  const test::FieldSnapshot startValues = test::snapshotFields(*app);
  for (const ClickCase& c : kClicks) {
    SCOPED_TRACE(c.what);
    // A fresh platform for each case, so its messages and opened lists start empty.
    ScriptedPlatform platform;
    test::restoreFields(*app, startValues);
    test::setFields(*app, c.before);
    // Snapshot after applying "before", so the comparison is against the case's own starting state
    // and not against the start values.
    const test::FieldSnapshot before = test::snapshotFields(*app);
    startScreenClick({app->options, app->startScreen}, platform, c.x, c.y);
    const std::string after = c.after;
    // "-" expects no field to change, not even RedrawStart. Any other value expects RedrawStart=1
    // as well: "row 1 German" expects RedrawStart=1 Language=1.
    test::expectFields(*app, before, after == "-" ? "" : "RedrawStart=1 " + after);
    // No click in the table may show a message or open a document; those belong only to the
    // buttons tested below.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.opened.empty());
  }
}

TEST(startScreenClick, HelpButtonsOpenTheirDocumentInTheLanguageWithoutRedraw) {
  // Document names in English order. The German run expects the same names with a "d" in front.
  const char* english[] = {"filters.pdf",   "cosem.pdf", "spect.pdf",     "rot_guide.pdf",
                           "ovg_guide.pdf", "info.pdf",  "tmg_guide.pdf", "wbc_guide.pdf"};
  // Left edges of the eight help buttons, 41 pixels apart.
  const int left[] = {83, 124, 165, 206, 247, 288, 329, 370};
  for (int language : {0, 1}) {
    auto app = std::make_unique<AppState>();
    app->options.Language = language;
    ScriptedPlatform platform;
    for (int i = 0; i < 8; ++i) {
      // Even buttons are clicked on their left edge and odd ones 35 pixels in; y moves by 3 per
      // button. Button 3 is clicked at (206 + 35, 22) = (241, 22).
      startScreenClick({app->options, app->startScreen}, platform, left[i] + (i % 2 ? 35 : 0),
                       13 + i * 3);
      // Exactly one more document per click; the ASSERT stops the loop before a miss would shift
      // every later name.
      ASSERT_EQ(platform.opened.size(), size_t(i + 1));
      // For Language 1 the first button expects "dfilters.pdf".
      EXPECT_EQ(platform.opened.back(), (language ? "d" : "") + std::string(english[i]));
    }
    startScreenClick({app->options, app->startScreen}, platform, 121, 20);  // between two buttons
    // The gap at x = 121 lies before the second button's left edge at 124, so the count stays at
    // eight.
    EXPECT_EQ(platform.opened.size(), 8u);
    // Opening a help document never asks for the start screen to be drawn again.
    EXPECT_EQ(app->startScreen.RedrawStart, 0);
  }
}

// Language is set to 1 to show that the message title stays "About" in the other language too.
TEST(startScreenClick, AboutNamesTheProductAndItsMakersWithoutRedraw) {
  auto app = std::make_unique<AppState>();
  app->options.Language = 1;
  ScriptedPlatform platform;
  startScreenClick({app->options, app->startScreen}, platform, 440, 60);
  // One click gives exactly one message.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "About");
  EXPECT_NE(platform.messages[0].text.find("Zelkova Vovudi"), std::string::npos);
  EXPECT_NE(platform.messages[0].text.find("the Zelkova Vovudi developers"), std::string::npos);
  // Showing the message leaves RedrawStart at 0.
  EXPECT_EQ(app->startScreen.RedrawStart, 0);
}

// onStartScreenMouse filters by event type only: a held left button on move or up events does
// nothing, and a Ctrl flag on a left-down event does not stop it.
TEST(startScreenClick, OnlyTheLeftButtonDownActs) {
  auto app = std::make_unique<AppState>();
  ScriptedPlatform platform;
  // The context bundles the two state parts with the platform and is handed over by address, as
  // the handler's last argument.
  StartScreenContext context{{app->options, app->startScreen}, &platform};
  for (int event : {kMouseMove, kLeftUp, kRightDown, kMiddleDown})
    onStartScreenMouse(event, 490, 90, kFlagLeftButton, &context);
  // None of the four other events reached the row 1 action at (490, 90).
  EXPECT_EQ(app->options.Language, 0);
  onStartScreenMouse(kLeftDown, 490, 90, kFlagCtrl, &context);
  EXPECT_EQ(app->options.Language, 1);
}

TEST(StartScreenHiddenSequence, AdvancesOnlyInOrderAndPrintsOnce) {
  auto app = std::make_unique<AppState>();
  ScriptedPlatform platform;
  // kHiddenPoints are the hidden targets in their required order.
  const auto& p = kHiddenPoints;
  startScreenClick({app->options, app->startScreen}, platform, p[1].x, p[1].y);  // out of order
  // A click on the second point before the first leaves the step at 0, so only the next expected
  // point advances it.
  EXPECT_EQ(app->startScreen.HiddenClickStep, 0);
  startScreenClick({app->options, app->startScreen}, platform, p[0].x, p[0].y);
  startScreenClick({app->options, app->startScreen}, platform, p[0].x + 1,
                   p[0].y);  // elsewhere: no reset
  startScreenClick({app->options, app->startScreen}, platform, p[1].x, p[1].y);
  startScreenClick({app->options, app->startScreen}, platform, p[2].x, p[2].y);
  // Three points clicked in order give step 3, and the off-target click between them neither
  // advanced nor reset it.
  EXPECT_EQ(app->startScreen.HiddenClickStep, 3);
  // Cleared so the next assertion shows that the fourth point itself asks for a redraw.
  app->startScreen.RedrawStart = 0;
  startScreenClick({app->options, app->startScreen}, platform, p[3].x, p[3].y);
  EXPECT_EQ(app->startScreen.HiddenClickStep, 4);
  EXPECT_EQ(app->startScreen.RedrawStart, 1);

  // Everything written to stdout from here until GetCapturedStdout is collected into one string.
  testing::internal::CaptureStdout();
  printHiddenNumbersOnce(app->startScreen);
  // A second call right after the first must print nothing more.
  printHiddenNumbersOnce(app->startScreen);
  for (const auto& point : p)
    startScreenClick({app->options, app->startScreen}, platform, point.x, point.y);
  printHiddenNumbersOnce(app->startScreen);
  // The captured text is the numbers once, with no second copy and no trailing newline.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "1618 33 7 2718 59 11 314 42");
  EXPECT_EQ(app->startScreen.HiddenClickStep, 5);
}

}  // namespace
}  // namespace zv
