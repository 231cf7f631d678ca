// The redraw routines: what each commits, how many rows it shows, and the
// panel window that loads, draws and shows a background.
#include "panels/panel_routines.h"

#include <gtest/gtest.h>

#include <memory>
#include <opencv2/imgcodecs.hpp>

#include "panels/hit_maps.h"
#include "panels/panel_window.h"
#include "platform/scripted_platform.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

const cv::Vec3b kRed(0, 0, 255);

cv::Mat blank() {
  return cv::Mat(330, 900, CV_8UC3, cv::Scalar(255, 255, 255));
}

bool knobShown(const cv::Mat& image, int row, int knobX) {
  return image.at<cv::Vec3b>(4 + 13 * (row - 1) + 5, knobX) == kRed;
}

// Rows with the given values and knobs at distinct columns 80, 90, ...
void setRows(SliderGroup& group, std::initializer_list<int> values) {
  int i = 0;
  for (int v : values) {
    group.rows[i] = {v, 255, 80 + 10 * i};
    ++i;
  }
}

class PanelRoutines : public ::testing::Test {
 protected:
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  cv::Mat image = blank();
};

TEST_F(PanelRoutines, ColorRoutineCommitsEveryTestThatHoldsAndShowsTheLast) {
  app->OverlayOn = 1;
  app->EmphasizeOn = 1;
  setRows(app->ColorGroup, {11, 12, 13, 14, 15, 16});
  drawColorPanel(*app, image);
  EXPECT_EQ(app->KeyRed, 11);
  EXPECT_EQ(app->KeyBlue, 13);
  EXPECT_EQ(app->OverlayOpacity, 14);
  EXPECT_EQ(app->KeyTolerance, 15);
  EXPECT_EQ(app->KeyToleranceRed, 14);
  EXPECT_EQ(app->KeyToleranceBlue, 16);
  EXPECT_EQ(app->ColorGroup.activeRows, 6);
  EXPECT_TRUE(knobShown(image, 6, app->ColorGroup.rows[5].knobX));
}

TEST_F(PanelRoutines, MosaicPanelCommitsOnlyTheGrain) {
  app->MosaicOn = 1;
  setRows(app->ColorGroup, {7, 8});
  drawColorPanel(*app, image);
  EXPECT_EQ(app->MosaicGrain, 7);
  EXPECT_EQ(app->KeyRed, 0);
  EXPECT_EQ(app->ColorGroup.activeRows, 1);
  EXPECT_FALSE(knobShown(image, 2, app->ColorGroup.rows[1].knobX));
}

TEST_F(PanelRoutines, ColorizeRoutineCommitsItsRowsAndMiniSlider) {
  app->ColorizeOn = 1;
  setRows(app->ColorGroup, {1, 2, 3, 40, 90, 6});
  app->ColorMiniSliders[0] = {33, 255, 506};
  drawColorPanel(*app, image);
  EXPECT_EQ(app->ColorizeGreyRange, 40);
  EXPECT_EQ(app->ColorizeGreyLevel, 90);
  EXPECT_EQ(app->ColorizeParamC, 6);
  EXPECT_EQ(app->ColorizeGreyLimit, 33);
  EXPECT_EQ(app->ColorModeParamA, 0);
  EXPECT_EQ(image.at<cv::Vec3b>(239, 506), cv::Vec3b(255, 0, 0));
}

TEST_F(PanelRoutines, StabilizationRowsCommitByModeWithTheAngleAsAFloat) {
  app->RunMode = kStabilizationZoomRotation;
  setRows(app->SettingsGroup, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  drawStabilizationPanel(*app, image);
  EXPECT_EQ(app->StabParam9, 9.0f);
  EXPECT_EQ(app->StabParam12, 11);
  EXPECT_EQ(app->StabParam11, 0);
  EXPECT_EQ(app->SampleStep, 3);
  app->RunMode = kStabilizationReference;
  drawStabilizationPanel(*app, image);
  EXPECT_EQ(app->StabParam11, 11);
}

TEST_F(PanelRoutines, ColorBoxAndMultiPointRowsFollowTheSlopeOptions) {
  setRows(app->SettingsGroup, {1, 2, 3, 4, 5, 6, 70, 80, 90});
  drawColorBoxPanel(*app, image);
  EXPECT_EQ(app->BlueMax, 6);
  EXPECT_EQ(app->PlausibilityPercent, 0);
  app->SlopeMassOn = 1;
  drawColorBoxPanel(*app, image);
  EXPECT_EQ(app->PlausibilityPercent, 90);
  app->SlopeMassExtraOn = 1;
  drawMultiPointPanel(*app, image);
  EXPECT_EQ(app->MultiPointParam4, 4);
  EXPECT_EQ(app->PlausibilityLimitA, 5);
  EXPECT_EQ(app->SettingsGroup.activeRows, 7);
}

// Row r of each panel is given the value 100 + r; the setting named for that
// place of the panel must receive it (a row committed into its neighbour's
// setting shows as a wrong number).
TEST(PanelRowCommits, EveryRowCommitsIntoTheSettingOfItsPlace) {
  using A = AppState;
  struct Case {
    const char* name;
    void (*options)(AppState&);
    void (*draw)(AppState&, cv::Mat&);
    SliderGroup AppState::*group;
    std::vector<int AppState::*> targets;
  };
  const Case cases[] = {
      {"colour box with the plausibility rows",
       [](AppState& a) { a.SlopeMassOn = 1; },
       drawColorBoxPanel,
       &A::SettingsGroup,
       {&A::RedMin, &A::GreenMin, &A::BlueMin, &A::RedMax, &A::GreenMax, &A::BlueMax,
        &A::PlausibilityLimitA, &A::PlausibilityLimitB, &A::PlausibilityPercent}},
      {"edges",
       [](AppState&) {},
       drawEdgePanel,
       &A::SettingsGroup,
       {&A::CannyThreshold1, &A::CannyThreshold2}},
      {"block matcher",
       [](AppState& a) { a.RunMode = kTemplateTracking; },
       drawBlockMatcherPanel,
       &A::SettingsGroup,
       {&A::CurrentFrame, &A::SearchAreaWidth, &A::SearchAreaHeight, &A::SearchAreaLeft,
        &A::SearchAreaTop, &A::MatchAccuracy, &A::SampleStep, &A::SearchStep, &A::RotationSteps,
        &A::TemplateMaxWidth, &A::TemplateMinWidth, &A::TemplateRefreshFrames}},
      {"multi-point, threshold only",
       [](AppState&) {},
       drawMultiPointPanel,
       &A::SettingsGroup,
       {&A::MultiPointParam1}},
      {"multi-point with the plausibility rows",
       [](AppState& a) { a.SlopeMassOn = 1; },
       drawMultiPointPanel,
       &A::SettingsGroup,
       {&A::MultiPointParam1, &A::PlausibilityLimitA, &A::PlausibilityLimitB,
        &A::PlausibilityPercent}},
      {"multi-point with the search circle",
       [](AppState& a) { a.SlopeMassOn = a.SlopeMassExtraOn = 1; },
       drawMultiPointPanel,
       &A::SettingsGroup,
       {&A::MultiPointParam1, &A::MultiPointParam2, &A::MultiPointParam3, &A::MultiPointParam4,
        &A::PlausibilityLimitA, &A::PlausibilityLimitB, &A::PlausibilityPercent}},
      {"stabilization, reference method",
       [](AppState& a) { a.RunMode = kStabilizationReference; },
       drawStabilizationPanel,
       &A::SettingsGroup,
       {&A::StabParam1, &A::StabParam2, &A::SampleStep, &A::SearchStep, &A::StabParam5,
        &A::StabParam6, &A::StabParam7, &A::StabParam8, nullptr, &A::StabParam10, &A::StabParam11}},
      {"grain size",
       [](AppState& a) { a.MosaicOn = 1; },
       drawColorPanel,
       &A::ColorGroup,
       {&A::MosaicGrain}},
      {"magnify object",
       [](AppState& a) { a.MagnifyMode = 1; },
       drawColorPanel,
       &A::ColorGroup,
       {&A::MagnifyFactor}},
      {"overlay settings",
       [](AppState& a) { a.OverlayOn = 1; },
       drawColorPanel,
       &A::ColorGroup,
       {&A::KeyRed, &A::KeyGreen, &A::KeyBlue, &A::OverlayOpacity, &A::KeyTolerance}},
      {"color settings",
       [](AppState& a) { a.EmphasizeOn = 1; },
       drawColorPanel,
       &A::ColorGroup,
       {&A::KeyRed, &A::KeyGreen, &A::KeyBlue, &A::KeyToleranceRed, &A::KeyToleranceGreen,
        &A::KeyToleranceBlue}},
      {"colorize settings",
       [](AppState& a) { a.ColorizeOn = 1; },
       drawColorPanel,
       &A::ColorGroup,
       {&A::KeyRed, &A::KeyGreen, &A::KeyBlue, &A::ColorizeGreyRange, &A::ColorizeGreyLevel,
        &A::ColorizeParamC}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = std::make_unique<AppState>();
    c.options(*app);
    SliderGroup& group = (*app).*c.group;
    for (size_t i = 0; i < group.rows.size(); ++i)
      group.rows[i] = {int(101 + i), 2000, kStandardTrackLeft};
    cv::Mat image = blank();
    c.draw(*app, image);
    EXPECT_EQ(group.activeRows, int(c.targets.size()));
    for (size_t i = 0; i < c.targets.size(); ++i) {
      if (c.targets[i] == nullptr) continue;  // the angle row commits a float
      EXPECT_EQ((*app).*c.targets[i], int(101 + i)) << "row " << i + 1;
    }
  }
}

TEST_F(PanelRoutines, SecondColorModeCommitsAndDrawsAllThreeMiniSliders) {
  app->RunMode = kSecondColorMode;
  app->ColorMiniSliders = {{{2, 4, 554}, {300, 1024, 199}, {12, 30, 756}}};
  drawColorPanel(*app, image);
  EXPECT_EQ(app->ColorizeGreyLimit, 2);
  EXPECT_EQ(app->ColorModeParamA, 300);
  EXPECT_EQ(app->ColorModeParamB, 12);
  const cv::Vec3b blue(255, 0, 0);
  EXPECT_EQ(image.at<cv::Vec3b>(239, 554), blue);
  EXPECT_EQ(image.at<cv::Vec3b>(239, 199), blue);
  EXPECT_EQ(image.at<cv::Vec3b>(294, 756), blue);
}

TEST_F(PanelRoutines, TemplatePanelShowsTheSettingsWithoutWritingThem) {
  app->CurrentFrame = 12;
  app->SearchAreaWidth = 319;
  setRows(app->TemplateGroup, {1, 2});
  drawTemplatePanel(*app, image);
  EXPECT_EQ(app->TemplateGroup.rows[0].value, 12);
  EXPECT_EQ(app->TemplateGroup.rows[1].value, 319);
  EXPECT_EQ(app->SearchAreaWidth, 319);
  EXPECT_EQ(app->TemplateGroup.activeRows, 1);  // without the search limit only the frame row
  EXPECT_FALSE(knobShown(image, 2, app->TemplateGroup.rows[1].knobX));
  app->SearchLimitOn = 1;
  drawTemplatePanel(*app, image);
  EXPECT_EQ(app->TemplateGroup.activeRows, 9);
}

TEST_F(PanelRoutines, TemplatePanelFrameKnobFollowsAFrameChosenInTheFramesWindow) {
  app->LastFrameIndex = 100;
  app->FrameWidth = 640;
  app->FrameHeight = 480;
  syncRowsFromSettings(*app, PanelKey::kTemplate);
  EXPECT_EQ(app->TemplateGroup.rows[0].knobX, 48);
  app->CurrentFrame = 50;  // as the frames window sets it
  drawTemplatePanel(*app, image);
  EXPECT_EQ(app->TemplateGroup.rows[0].value, 50);
  EXPECT_EQ(app->TemplateGroup.rows[0].knobX, 48 + 256);
  EXPECT_TRUE(knobShown(image, 1, 48 + 256));
  EXPECT_FALSE(knobShown(image, 1, 48));
}

TEST_F(PanelRoutines, SyncMovesKnobsToSettingsSetElsewhere) {
  app->MosaicOn = 1;
  syncRowsFromSettings(*app, PanelKey::kGrainSize);  // the grain starts at 5
  EXPECT_EQ(app->ColorGroup.rows[0].value, 5);
  EXPECT_EQ(app->ColorGroup.rows[0].knobX, 95);
  drawColorPanel(*app, image);
  EXPECT_EQ(app->MosaicGrain, 5);

  app->FrameWidth = 640;
  app->SearchAreaWidth = 319;
  syncRowsFromSettings(*app, PanelKey::kTemplate);
  EXPECT_EQ(app->TemplateGroup.rows[1].knobX, 325);
}

TEST_F(PanelRoutines, PanelWindowShowsTheDrawnBackgroundAndInstallsItsCallback) {
  test::TempDir dir;
  app->PanelImagePaths[kPanelCanny] = dir.file("canny.bmp");
  cv::imwrite(dir.file("canny.bmp"), cv::Mat(46, 700, CV_8UC3, cv::Scalar(230, 230, 230)));
  app->RunMode = kEdgeTracking;
  buildHitMaps(*app);
  ScriptedWindows windows;
  ScriptedPlatform platform;
  PanelContext context{app.get(), &platform};
  app->SettingsGroup.rows[0] = {1020, 2040, 326};
  ASSERT_TRUE(showPanelWindow(catalogPanel(PanelKey::kEdges, *app), context, windows));
  const cv::Mat shown = windows.lastShown("settings");
  ASSERT_EQ(shown.size(), cv::Size(700, 46));
  EXPECT_EQ(shown.at<cv::Vec3b>(9, 326), kRed);
  EXPECT_EQ(app->CannyThreshold1, 1020);
  windows.click("settings", 582, 17);
  windows.waitKey(1);
  EXPECT_EQ(app->SettingsGroup.rows[1].value, 2040);
}

TEST_F(PanelRoutines, AMissingBackgroundSkipsTheDrawingAndTheWindow) {
  test::TempDir dir;
  app->PanelImagePaths[kPanelMosaic] = dir.file("mosaic.bmp");
  app->MosaicOn = 1;
  app->ColorGroup.rows[0].value = 9;
  ScriptedWindows windows;
  PanelContext context{app.get(), nullptr};
  testing::internal::CaptureStdout();
  EXPECT_FALSE(showPanelWindow(catalogPanel(PanelKey::kGrainSize, *app), context, windows));
  EXPECT_FALSE(showPanelWindow(catalogPanel(PanelKey::kGrainSize, *app), context, windows));
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("grain size"), std::string::npos);
  EXPECT_EQ(console.find("grain size"), console.rfind("grain size"));  // said once
  EXPECT_EQ(windows.showCount("grain size"), 0);
  EXPECT_EQ(app->MosaicGrain, 5);  // nothing drawn, nothing committed
}

}  // namespace
}  // namespace zv
