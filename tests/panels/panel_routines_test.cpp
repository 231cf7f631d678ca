// The redraw routines: what each commits, how many rows it shows, and the
// panel window that loads, draws and shows a background.
#include "panels/panel_routines.h"

#include <gtest/gtest.h>

#include <memory>
#include <opencv2/imgcodecs.hpp>

#include "panels/hit_maps.h"
#include "panels/panel_window.h"
#include "platform/scripted_platform.h"
#include "state/app_state.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

// The knob colour in the blue, green, red order OpenCV uses for three-channel pixels: blue 0,
// green 0, red 255.
const cv::Vec3b kRed(0, 0, 255);

// A white canvas 330 rows tall and 900 columns wide (cv::Mat takes rows first), big enough for
// every panel drawn here; on white, a red or blue pixel can only come from the routine under test.
cv::Mat blank() {
  return cv::Mat(330, 900, CV_8UC3, cv::Scalar(255, 255, 255));
}

// Probes the knob of a 1-based row. Rows are taken as 13 pixels apart starting at y 4, and the
// probe sits 5 pixels into the row, so row 1 is read at y 9 and row 6 at y 4 + 65 + 5 = 74, in the
// knob's own column.
bool knobShown(const cv::Mat& image, int row, int knobX) {
  return image.at<cv::Vec3b>(4 + 13 * (row - 1) + 5, knobX) == kRed;
}

// Rows with the given values and knobs at distinct columns 80, 90, ...
void setRows(SliderGroup& group, std::initializer_list<int> values) {
  int i = 0;
  for (int v : values) {
    // A row is {value, maximum, knob column}; the maximum of 255 holds every value used here, and
    // the group must have at least as many rows as values are given.
    group.rows[i] = {v, 255, 80 + 10 * i};
    ++i;
  }
}

// Each test gets a fresh AppState, so options and committed settings never carry over, plus a
// blank canvas to draw on.
class PanelRoutines : public ::testing::Test {
 protected:
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  cv::Mat image = blank();
};

// With both overlay and emphasis on, each layout commits from the same six rows: rows 1 to 5 feed
// the overlay settings and rows 1 to 6 the emphasis settings, so row 4 (value 14) lands in both
// OverlayOpacity and KeyToleranceRed. The emphasis layout, drawn last, decides the six active rows
// and the knob shown on row 6.
TEST_F(PanelRoutines, ColorRoutineCommitsEveryTestThatHoldsAndShowsTheLast) {
  app->options.OverlayOn = 1;
  app->options.EmphasizeOn = 1;
  setRows(app->interaction.ColorGroup, {11, 12, 13, 14, 15, 16});
  drawColorPanel(panelRecords(*app), image);
  EXPECT_EQ(app->panels.KeyRed, 11);
  EXPECT_EQ(app->panels.KeyBlue, 13);
  EXPECT_EQ(app->panels.OverlayOpacity, 14);
  EXPECT_EQ(app->panels.KeyTolerance, 15);
  EXPECT_EQ(app->panels.KeyToleranceRed, 14);
  EXPECT_EQ(app->panels.KeyToleranceBlue, 16);
  EXPECT_EQ(app->interaction.ColorGroup.activeRows, 6);
  EXPECT_TRUE(knobShown(image, 6, app->interaction.ColorGroup.rows[5].knobX));
}

// With only the mosaic on, the panel has a single row. Value 7 becomes the grain, the second row's
// 8 goes nowhere, KeyRed keeps its start of 0, and no knob is painted for row 2 at column 90.
TEST_F(PanelRoutines, MosaicPanelCommitsOnlyTheGrain) {
  app->options.MosaicOn = 1;
  setRows(app->interaction.ColorGroup, {7, 8});
  drawColorPanel(panelRecords(*app), image);
  EXPECT_EQ(app->panels.MosaicGrain, 7);
  EXPECT_EQ(app->panels.KeyRed, 0);
  EXPECT_EQ(app->interaction.ColorGroup.activeRows, 1);
  EXPECT_FALSE(knobShown(image, 2, app->interaction.ColorGroup.rows[1].knobX));
}

// Colorize commits rows 4 to 6 into its own settings, with rows 1 to 3 being the key colour. Its
// first mini slider, value 33, goes into ColorizeGreyLimit; ColorModeParamA is not among its
// targets and stays 0.
TEST_F(PanelRoutines, ColorizeRoutineCommitsItsRowsAndMiniSlider) {
  app->options.ColorizeOn = 1;
  setRows(app->interaction.ColorGroup, {1, 2, 3, 40, 90, 6});
  app->interaction.ColorMiniSliders[0] = {33, 255, 506};
  drawColorPanel(panelRecords(*app), image);
  EXPECT_EQ(app->panels.ColorizeGreyRange, 40);
  EXPECT_EQ(app->panels.ColorizeGreyLevel, 90);
  EXPECT_EQ(app->panels.ColorizeParamC, 6);
  EXPECT_EQ(app->panels.ColorizeGreyLimit, 33);
  EXPECT_EQ(app->panels.ColorModeParamA, 0);
  // Mini-slider knobs are painted blue (BGR 255, 0, 0); the first one lies on the line at y 239,
  // at its own knob column 506.
  EXPECT_EQ(image.at<cv::Vec3b>(239, 506), cv::Vec3b(255, 0, 0));
}

// The setting row 11 feeds depends on the run mode: StabParam12 in the zoom-rotation mode,
// StabParam11 in the reference mode. Row 9 commits into a float, so 9 arrives as 9.0f; row 3 is
// the sample step.
TEST_F(PanelRoutines, StabilizationRowsCommitByModeWithTheAngleAsAFloat) {
  app->options.RunMode = kStabilizationZoomRotation;
  setRows(app->interaction.SettingsGroup, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  drawStabilizationPanel(panelRecords(*app), image);
  EXPECT_EQ(app->panels.StabParam9, 9.0f);
  EXPECT_EQ(app->panels.StabParam12, 11);
  EXPECT_EQ(app->panels.StabParam11, 0);
  EXPECT_EQ(app->panels.SampleStep, 3);
  app->options.RunMode = kStabilizationReference;
  drawStabilizationPanel(panelRecords(*app), image);
  EXPECT_EQ(app->panels.StabParam11, 11);
}

// Without the slope option the colour box stops after its six colour rows, so row 9's 90 does not
// reach PlausibilityPercent; with it, rows 7 to 9 appear. The extra slope option gives the
// multi-point panel its search-circle rows, seven in all, with row 4 the fourth multi-point
// parameter and row 5 the first plausibility limit.
TEST_F(PanelRoutines, ColorBoxAndMultiPointRowsFollowTheSlopeOptions) {
  setRows(app->interaction.SettingsGroup, {1, 2, 3, 4, 5, 6, 70, 80, 90});
  drawColorBoxPanel(panelRecords(*app), image);
  EXPECT_EQ(app->panels.BlueMax, 6);
  EXPECT_EQ(app->panels.PlausibilityPercent, 0);
  app->options.SlopeMassOn = 1;
  drawColorBoxPanel(panelRecords(*app), image);
  EXPECT_EQ(app->panels.PlausibilityPercent, 90);
  app->options.SlopeMassExtraOn = 1;
  drawMultiPointPanel(panelRecords(*app), image);
  EXPECT_EQ(app->panels.MultiPointParam4, 4);
  EXPECT_EQ(app->panels.PlausibilityLimitA, 5);
  EXPECT_EQ(app->interaction.SettingsGroup.activeRows, 7);
}

// Row r of each panel is given the value 100 + r; the setting named for that
// place of the panel must receive it (a row committed into its neighbour's
// setting shows as a wrong number).
TEST(PanelRowCommits, EveryRowCommitsIntoTheSettingOfItsPlace) {
  // The setting a row commits into, wherever its group keeps it.
  using Target = int& (*)(AppState&);
// Turns a group and field into a captureless lambda returning a reference to that field; the unary
// + converts the lambda to a plain function pointer, so it fits the Target type and a vector of
// them.
#define ZV_FIELD(group, field) +[](AppState& a) -> int& { return a.group.field; }
  using I = PanelInteraction;
  // One panel configuration: a setter for the options that pick the layout, the routine that draws
  // it, a pointer-to-member naming the slider group it reads, and the settings its rows feed in
  // row order, with nullptr marking a row left unchecked.
  struct Case {
    const char* name;
    void (*options)(AppState&);
    void (*draw)(PanelRecords, cv::Mat&);
    SliderGroup I::*group;
    std::vector<Target> targets;
  };
  // One routine appears with several option setters because the options decide which rows a panel
  // shows; drawColorPanel alone covers grain size, magnification, overlay, emphasis and colorize.
  const Case cases[] = {
      {"colour box with the plausibility rows",
       [](AppState& a) { a.options.SlopeMassOn = 1; },
       drawColorBoxPanel,
       &I::SettingsGroup,
       {ZV_FIELD(panels, RedMin), ZV_FIELD(panels, GreenMin), ZV_FIELD(panels, BlueMin),
        ZV_FIELD(panels, RedMax), ZV_FIELD(panels, GreenMax), ZV_FIELD(panels, BlueMax),
        ZV_FIELD(panels, PlausibilityLimitA), ZV_FIELD(panels, PlausibilityLimitB),
        ZV_FIELD(panels, PlausibilityPercent)}},
      {"edges",
       [](AppState&) {},
       drawEdgePanel,
       &I::SettingsGroup,
       {ZV_FIELD(panels, CannyThreshold1), ZV_FIELD(panels, CannyThreshold2)}},
      {"block matcher",
       [](AppState& a) { a.options.RunMode = kTemplateTracking; },
       drawBlockMatcherPanel,
       &I::SettingsGroup,
       {ZV_FIELD(tracking, CurrentFrame), ZV_FIELD(tracking, SearchAreaWidth),
        ZV_FIELD(tracking, SearchAreaHeight), ZV_FIELD(tracking, SearchAreaLeft),
        ZV_FIELD(tracking, SearchAreaTop), ZV_FIELD(tracking, MatchAccuracy),
        ZV_FIELD(panels, SampleStep), ZV_FIELD(panels, SearchStep), ZV_FIELD(panels, RotationSteps),
        ZV_FIELD(tracking, TemplateMaxWidth), ZV_FIELD(tracking, TemplateMinWidth),
        ZV_FIELD(tracking, TemplateRefreshFrames)}},
      {"multi-point, threshold only",
       [](AppState&) {},
       drawMultiPointPanel,
       &I::SettingsGroup,
       {ZV_FIELD(panels, MultiPointParam1)}},
      {"multi-point with the plausibility rows",
       [](AppState& a) { a.options.SlopeMassOn = 1; },
       drawMultiPointPanel,
       &I::SettingsGroup,
       {ZV_FIELD(panels, MultiPointParam1), ZV_FIELD(panels, PlausibilityLimitA),
        ZV_FIELD(panels, PlausibilityLimitB), ZV_FIELD(panels, PlausibilityPercent)}},
      {"multi-point with the search circle",
       [](AppState& a) { a.options.SlopeMassOn = a.options.SlopeMassExtraOn = 1; },
       drawMultiPointPanel,
       &I::SettingsGroup,
       {ZV_FIELD(panels, MultiPointParam1), ZV_FIELD(panels, MultiPointParam2),
        ZV_FIELD(panels, MultiPointParam3), ZV_FIELD(panels, MultiPointParam4),
        ZV_FIELD(panels, PlausibilityLimitA), ZV_FIELD(panels, PlausibilityLimitB),
        ZV_FIELD(panels, PlausibilityPercent)}},
      {"stabilization, reference method",
       [](AppState& a) { a.options.RunMode = kStabilizationReference; },
       drawStabilizationPanel,
       &I::SettingsGroup,
       {ZV_FIELD(panels, StabParam1), ZV_FIELD(panels, StabParam2), ZV_FIELD(panels, SampleStep),
        ZV_FIELD(panels, SearchStep), ZV_FIELD(panels, StabParam5), ZV_FIELD(panels, StabParam6),
        ZV_FIELD(panels, StabParam7), ZV_FIELD(panels, StabParam8), nullptr,
        ZV_FIELD(panels, StabParam10), ZV_FIELD(panels, StabParam11)}},
      {"grain size",
       [](AppState& a) { a.options.MosaicOn = 1; },
       drawColorPanel,
       &I::ColorGroup,
       {ZV_FIELD(panels, MosaicGrain)}},
      {"magnify object",
       [](AppState& a) { a.options.MagnifyMode = kMagnifyRect; },
       drawColorPanel,
       &I::ColorGroup,
       {ZV_FIELD(panels, MagnifyFactor)}},
      {"overlay settings",
       [](AppState& a) { a.options.OverlayOn = 1; },
       drawColorPanel,
       &I::ColorGroup,
       {ZV_FIELD(panels, KeyRed), ZV_FIELD(panels, KeyGreen), ZV_FIELD(panels, KeyBlue),
        ZV_FIELD(panels, OverlayOpacity), ZV_FIELD(panels, KeyTolerance)}},
      {"color settings",
       [](AppState& a) { a.options.EmphasizeOn = 1; },
       drawColorPanel,
       &I::ColorGroup,
       {ZV_FIELD(panels, KeyRed), ZV_FIELD(panels, KeyGreen), ZV_FIELD(panels, KeyBlue),
        ZV_FIELD(panels, KeyToleranceRed), ZV_FIELD(panels, KeyToleranceGreen),
        ZV_FIELD(panels, KeyToleranceBlue)}},
      {"colorize settings",
       [](AppState& a) { a.options.ColorizeOn = 1; },
       drawColorPanel,
       &I::ColorGroup,
       {ZV_FIELD(panels, KeyRed), ZV_FIELD(panels, KeyGreen), ZV_FIELD(panels, KeyBlue),
        ZV_FIELD(panels, ColorizeGreyRange), ZV_FIELD(panels, ColorizeGreyLevel),
        ZV_FIELD(panels, ColorizeParamC)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new AppState per case keeps values committed by an earlier case from satisfying a later
    // one.
    auto app = std::make_unique<AppState>();
    c.options(*app);
    // The pointer-to-member picks the case's group out of this case's own state.
    SliderGroup& group = app->interaction.*c.group;
    for (size_t i = 0; i < group.rows.size(); ++i)
      group.rows[i] = {int(101 + i), 2000, kStandardTrackLeft};
    cv::Mat image = blank();
    c.draw(panelRecords(*app), image);
    // The number of targets also fixes how many rows the panel must show.
    EXPECT_EQ(group.activeRows, int(c.targets.size()));
    for (size_t i = 0; i < c.targets.size(); ++i) {
      if (c.targets[i] == nullptr) continue;  // the angle row commits a float
      EXPECT_EQ(c.targets[i](*app), int(101 + i)) << "row " << i + 1;
    }
  }
}
#undef ZV_FIELD

// In the second colour mode the three mini sliders commit into ColorizeGreyLimit, ColorModeParamA
// and ColorModeParamB. The first two are drawn on the line at y 239 and the third on the line at y
// 294, each at its own knob column.
TEST_F(PanelRoutines, SecondColorModeCommitsAndDrawsAllThreeMiniSliders) {
  app->options.RunMode = kSecondColorMode;
  app->interaction.ColorMiniSliders = {{{2, 4, 554}, {300, 1024, 199}, {12, 30, 756}}};
  drawColorPanel(panelRecords(*app), image);
  EXPECT_EQ(app->panels.ColorizeGreyLimit, 2);
  EXPECT_EQ(app->panels.ColorModeParamA, 300);
  EXPECT_EQ(app->panels.ColorModeParamB, 12);
  const cv::Vec3b blue(255, 0, 0);
  EXPECT_EQ(image.at<cv::Vec3b>(239, 554), blue);
  EXPECT_EQ(image.at<cv::Vec3b>(239, 199), blue);
  EXPECT_EQ(image.at<cv::Vec3b>(294, 756), blue);
}

// The template panel works the other way round: its rows take their values from the tracking
// settings (frame 12, search width 319), overwriting the 1 and 2 put there, and the settings keep
// their values. Only the frame row is active until the search limit is on, which brings the count
// to nine.
TEST_F(PanelRoutines, TemplatePanelShowsTheSettingsWithoutWritingThem) {
  app->tracking.CurrentFrame = 12;
  app->tracking.SearchAreaWidth = 319;
  setRows(app->interaction.TemplateGroup, {1, 2});
  drawTemplatePanel(panelRecords(*app), image);
  EXPECT_EQ(app->interaction.TemplateGroup.rows[0].value, 12);
  EXPECT_EQ(app->interaction.TemplateGroup.rows[1].value, 319);
  EXPECT_EQ(app->tracking.SearchAreaWidth, 319);
  EXPECT_EQ(app->interaction.TemplateGroup.activeRows,
            1);  // without the search limit only the frame row
  EXPECT_FALSE(knobShown(image, 2, app->interaction.TemplateGroup.rows[1].knobX));
  app->options.SearchLimitOn = 1;
  drawTemplatePanel(panelRecords(*app), image);
  EXPECT_EQ(app->interaction.TemplateGroup.activeRows, 9);
}

// Syncing places frame 0 at the left end of the shifted frame row, column 48. Once the current
// frame is set to 50 from outside, drawing moves the row's value and knob along. With a last frame
// index of 100 the knob lies halfway along the 512-pixel track, at 48 + 256, and the old knob at
// 48 is no longer painted.
TEST_F(PanelRoutines, TemplatePanelFrameKnobFollowsAFrameChosenInTheFramesWindow) {
  app->input.LastFrameIndex = 100;
  app->input.FrameWidth = 640;
  app->input.FrameHeight = 480;
  syncRowsFromSettings(panelRecords(*app), PanelKey::kTemplate);
  EXPECT_EQ(app->interaction.TemplateGroup.rows[0].knobX, 48);
  app->tracking.CurrentFrame = 50;  // as the frames window sets it
  drawTemplatePanel(panelRecords(*app), image);
  EXPECT_EQ(app->interaction.TemplateGroup.rows[0].value, 50);
  EXPECT_EQ(app->interaction.TemplateGroup.rows[0].knobX, 48 + 256);
  EXPECT_TRUE(knobShown(image, 1, 48 + 256));
  EXPECT_FALSE(knobShown(image, 1, 48));
}

// Syncing copies a setting changed elsewhere into its row: the grain's start value 5 becomes the
// row value with its knob at column 95, and drawing then commits the same 5 back.
TEST_F(PanelRoutines, SyncMovesKnobsToSettingsSetElsewhere) {
  app->options.MosaicOn = 1;
  syncRowsFromSettings(panelRecords(*app), PanelKey::kGrainSize);  // the grain starts at 5
  EXPECT_EQ(app->interaction.ColorGroup.rows[0].value, 5);
  EXPECT_EQ(app->interaction.ColorGroup.rows[0].knobX, 95);
  drawColorPanel(panelRecords(*app), image);
  EXPECT_EQ(app->panels.MosaicGrain, 5);

  // The search-width row takes its maximum from the frame width (639 for 640 pixels), so 319 syncs
  // to column 325, the same as the single-precision template formula gives.
  app->input.FrameWidth = 640;
  app->tracking.SearchAreaWidth = 319;
  syncRowsFromSettings(panelRecords(*app), PanelKey::kTemplate);
  EXPECT_EQ(app->interaction.TemplateGroup.rows[1].knobX, 325);
}

// A 700 by 46 grey background is written where the edge panel looks for it. Row 1 holds 1020 of
// 2040, halfway, which puts its knob at 70 + 256 = 326. The shown image must have the background's
// size (cv::Size is width first), with that knob red at y 9, and drawing must have committed 1020
// into the first Canny threshold.
TEST_F(PanelRoutines, PanelWindowShowsTheDrawnBackgroundAndInstallsItsCallback) {
  test::TempDir dir;
  app->input.PanelImagePaths[kPanelCanny] = dir.file("canny.bmp");
  cv::imwrite(dir.file("canny.bmp"), cv::Mat(46, 700, CV_8UC3, cv::Scalar(230, 230, 230)));
  app->options.RunMode = kEdgeTracking;
  buildHitMaps(panelRecords(*app));
  ScriptedWindows windows;
  ScriptedPlatform platform;
  PanelContext context{panelRecords(*app), &platform};
  app->interaction.SettingsGroup.rows[0] = {1020, 2040, 326};
  ASSERT_TRUE(showPanelWindow(catalogPanel(PanelKey::kEdges, app->options), context, windows));
  const cv::Mat shown = windows.lastShown("settings");
  ASSERT_EQ(shown.size(), cv::Size(700, 46));
  EXPECT_EQ(shown.at<cv::Vec3b>(9, 326), kRed);
  EXPECT_EQ(app->panels.CannyThreshold1, 1020);
  // A click at column 582, the right end of the standard track, at y 17 in the second row; the
  // scripted window is expected to hand it to the installed callback when waitKey runs, so the
  // second row takes its maximum of 2040.
  windows.click("settings", 582, 17);
  windows.waitKey(1);
  EXPECT_EQ(app->interaction.SettingsGroup.rows[1].value, 2040);
}

// The background path points into an empty directory, so the file is never there. Both attempts
// must fail, the console must name the panel only once, and no window may be shown. The row value
// 9 must not be committed, leaving the grain at its start of 5.
TEST_F(PanelRoutines, AMissingBackgroundSkipsTheDrawingAndTheWindow) {
  test::TempDir dir;
  app->input.PanelImagePaths[kPanelMosaic] = dir.file("mosaic.bmp");
  app->options.MosaicOn = 1;
  app->interaction.ColorGroup.rows[0].value = 9;
  ScriptedWindows windows;
  PanelContext context{panelRecords(*app), nullptr};
  // Standard output is captured to count the messages about the missing background.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(showPanelWindow(catalogPanel(PanelKey::kGrainSize, app->options), context, windows));
  EXPECT_FALSE(showPanelWindow(catalogPanel(PanelKey::kGrainSize, app->options), context, windows));
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("grain size"), std::string::npos);
  EXPECT_EQ(console.find("grain size"), console.rfind("grain size"));  // said once
  EXPECT_EQ(windows.showCount("grain size"), 0);
  EXPECT_EQ(app->panels.MosaicGrain, 5);  // nothing drawn, nothing committed
}

}  // namespace
}  // namespace zv
