// The area selection stage through the scripted windows: its prompt, the
// rectangle and what the confirmation leaves in WorkDir and AppState.
#include "app/area_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "app/area_rules.h"
#include "effects/mosaic.h"
#include "platform/scripted_platform.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

// Each case sets only the mode, the search-limit and extra switches and the rectangle's right
// edge, then checks the prompt areaPrompt returns; an empty string means no prompt.
TEST(AreaPrompt, PerModeAndRectangle) {
  const char* const search = "select search limit area via 2 left clicks";
  const char* const reference = "select reference area via 2 left clicks";
  struct Case {
    int runMode, searchLimitOn, right, zoomRotationOn, slopeMassExtraOn;
    const char* prompt;
  } cases[] = {
      {kThresholdTracking, 1, -1, 0, 0, search},  // no rectangle completed yet
      {kThresholdTracking, 1, 120, 0, 0, ""},     // the second corner exists
      {kThresholdTracking, 0, -1, 0, 0, ""},      // no search limit wanted
      {kEdgeTracking, 1, -1, 0, 0, search},
      {kMultiPointTracking, 1, -1, 0, 0, search},
      {kMultiPointTracking, 1, -1, 0, 1, ""},
      {kStabilizationReference, 0, 120, 0, 0, reference},  // stays after the rectangle
      {kStabilizationReference, 0, -1, 1, 0, ""},
      {kStabilizationZoomRotation, 0, 120, 1, 0, reference},
  };
  for (const Case& c : cases) {
    // A fresh AppState for each case keeps one case's settings from reaching the next.
    auto app = std::make_unique<AppState>();
    app->options.RunMode = c.runMode;
    app->options.SearchLimitOn = c.searchLimitOn;
    app->interaction.ClickRect.right = c.right;
    app->options.ZoomRotationOn = c.zoomRotationOn;
    app->options.SlopeMassExtraOn = c.slopeMassExtraOn;
    EXPECT_EQ(areaPrompt(app->options, app->interaction.ClickRect), c.prompt)
        << "mode " << c.runMode << " right " << c.right;
  }
}

// Expected corners for a 640 x 480 frame: the first case's width 41 centres at 320 - 20.5 and is
// cut to 40, giving 299 to 339, and its height 30 centres at 225 to 255. In zoom-rotation mode the
// corners stay where clicked and 41 x 31 drops to 40 x 30.
TEST(AreaRules, ReferenceAreaIsCentredInTheOlderMethodAndMadeEven) {
  struct Case {
    int runMode;
    ClickRectangle clicked, confirmed;
  } cases[] = {
      {kStabilizationReference, {10, 20, 51, 50}, {299, 225, 339, 255}},  // odd width 41
      {kStabilizationReference, {0, 0, 40, 30}, {300, 225, 340, 255}},
      {kStabilizationZoomRotation, {10, 20, 51, 51}, {10, 20, 50, 50}},  // keeps its place
  };
  for (const Case& c : cases) {
    const ClickRectangle r = confirmReferenceArea(c.clicked, c.runMode, 640.0f, 480.0f);
    EXPECT_EQ(r.left, c.confirmed.left);
    EXPECT_EQ(r.top, c.confirmed.top);
    EXPECT_EQ(r.right, c.confirmed.right);
    EXPECT_EQ(r.bottom, c.confirmed.bottom);
  }
}

// A five-frame synthetic clip in a temporary WorkDir, with AppState filled for a 320 x 240
// threshold-tracking run; the clicks and keys are queued on windows before run() is called.
struct AreaStageRun {
  test::TempDir dir;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  cv::Mat frame0;

  AreaStageRun() {
    test::ClipSpec spec;
    spec.frames = 5;
    const test::Clip clip = test::writeSyntheticClip(dir.file("clip.avi"), spec);
    AppState& a = *app;
    a.options.RunMode = kThresholdTracking;
    a.input.VideoPath = clip.path;
    a.input.WorkDir = dir.path();
    a.input.AppDir = ZV_DATA_DIR;
    rebuildPanelImagePaths(a.input, a.options.Language);
    a.input.FrameWidth = 320;
    a.input.FrameHeight = 240;
    a.input.FrameCount = spec.frames;
    a.input.LastFrameIndex = spec.frames - 1;
    a.input.FrameRate = 25.0;
    a.input.CentreBox = {152, 168, 112, 128};
    a.tracking.TargetPoint = {160, 120};
    // One zero flag per frame in each list, so every list has an entry for each frame and no frame
    // starts marked.
    for (auto& list : a.storage.PerFrameFlags) list.assign(spec.frames, 0);
    cv::VideoCapture capture(clip.path);
    // frame0 is the clip's first decoded frame, the clean reference that shown and saved images
    // are compared with.
    capture.read(frame0);
  }

  void run() { runAreaStage(*app, windows, platform); }
  cv::Mat saved(const char* name) const { return cv::imread(dir.file(name), cv::IMREAD_COLOR); }
};

// The bottom band of "video" where the prompt is written.
cv::Mat promptBand(const cv::Mat& image) {
  // 18 rows high and 300 wide, starting 25 rows above the bottom edge and 9 columns in.
  return image(cv::Rect(9, image.rows - 25, 300, 18));
}

bool promptShown(const cv::Mat& shown, const cv::Mat& clean) {
  // Any pixel of the band that differs from the clean frame counts as a shown prompt.
  return cv::norm(promptBand(shown), promptBand(clean), cv::NORM_INF) > 0;
}

// The first rectangle (50 x 40) is replaced by the third and fourth clicks, so the confirmed area
// is the 30 x 30 one from 60,60 to 90,90.
TEST(AreaStage, SearchLimitPromptUntilTheSecondCornerAndAgainAfterAThirdClick) {
  AreaStageRun s;
  s.app->options.SearchLimitOn = 1;
  s.windows.idle();
  s.windows.click("video", 100, 100);
  s.windows.click("video", 150, 140);
  s.windows.idle();
  s.windows.click("video", 60, 60);
  s.windows.idle();
  s.windows.key(' ');
  s.windows.key(' ');  // the first key came while only a corner was set
  s.windows.click("video", 90, 90);
  s.windows.key(' ');
  s.run();
  const std::deque<cv::Mat>& shown = s.windows.history("video");
  ASSERT_GE(shown.size(), 8u);
  // Each pass shows the state before its step: nothing, nothing, corner 1,
  // both corners, both corners, the third click, then the two ignored keys.
  const bool expected[] = {true, true, true, false, false, true, true, true};
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(promptShown(shown[i], s.frame0), expected[i]) << "pass " << i + 1;
  EXPECT_EQ(s.app->interaction.ClickRectState, 2);
  EXPECT_EQ(s.app->panels.EffectBoxWidth, 30);
  EXPECT_EQ(s.app->panels.EffectBoxHeight, 30);
  EXPECT_EQ(s.saved("image1.bmp").size(), cv::Size(30, 30));
  EXPECT_FALSE(s.windows.isOpen("video"));
}

TEST(AreaStage, WithoutSearchLimitNoPromptButTheClicksStillCutTheArea) {
  AreaStageRun s;
  s.windows.click("video", 100, 100);
  s.windows.click("video", 141, 131);  // made even: 40 x 30
  s.windows.key(' ');
  s.run();
  for (const cv::Mat& shown : s.windows.history("video"))
    EXPECT_FALSE(promptShown(shown, s.frame0));
  const cv::Mat cut = s.saved("image1.bmp");
  ASSERT_EQ(cut.size(), cv::Size(40, 30));
  EXPECT_EQ(cv::norm(cut, s.frame0(cv::Rect(100, 100, 40, 30)), cv::NORM_INF), 0);
  // The centre is the rectangle's top-left plus half its size: 100 + 20, 100 + 15.
  EXPECT_EQ(s.app->panels.FixedEffectCentre, cv::Point(120, 115));
}

// A key with no rectangle saves the whole frame as image.bmp but no cut, and leaves the effect box
// at 0 x 0.
TEST(AreaStage, KeyWithoutClicksSavesOnlyTheFrame) {
  AreaStageRun s;
  s.windows.key(' ');
  s.run();
  EXPECT_EQ(cv::norm(s.saved("image.bmp"), s.frame0, cv::NORM_INF), 0);
  EXPECT_FALSE(s.dir.exists("image1.bmp"));
  EXPECT_EQ(s.app->panels.EffectBoxWidth, 0);
  EXPECT_EQ(s.app->panels.EffectBoxHeight, 0);
}

// Clicks spanning 40 x 30 give a 40 x 20 cut, half as high as it is wide, centred at 100 + 20, 100
// + 10; the binocular mode also shows its magnify object window.
TEST(AreaStage, BinocularMagnifierCutsTheAreaTwoToOne) {
  AreaStageRun s;
  s.app->options.MagnifyMode = kMagnifyBinocular;
  s.windows.click("video", 100, 100);
  s.windows.click("video", 140, 130);
  s.windows.key(' ');
  s.run();
  EXPECT_EQ(s.saved("image1.bmp").size(), cv::Size(40, 20));
  EXPECT_EQ(s.app->panels.EffectBoxWidth, 40);
  EXPECT_EQ(s.app->panels.EffectBoxHeight, 20);
  EXPECT_EQ(s.app->panels.FixedEffectCentre, cv::Point(120, 110));
  EXPECT_GT(s.windows.showCount("magnify object"), 0);
}

TEST(AreaStage, MarkedFrameShowsItsCrossButTheSavedFrameIsClean) {
  AreaStageRun s;
  s.app->storage.PerFrameFlags[0][0] = 1;
  s.windows.key(' ');
  s.run();
  const cv::Mat shown = s.windows.lastShown("video");
  // Row 120, column 160 is the target point, and (0, 0, 255) is pure red in OpenCV's BGR order.
  EXPECT_EQ(shown.at<cv::Vec3b>(120, 160), cv::Vec3b(0, 0, 255));  // the X's crossing
  EXPECT_EQ(cv::norm(s.saved("image.bmp"), s.frame0, cv::NORM_INF), 0);
}

TEST(AreaStage, MosaicPreviewPixelatesTheRectangleWithTheGrainItStartsWith) {
  AreaStageRun s;
  s.app->options.MosaicOn = 1;  // the grain keeps its start value 5
  s.windows.click("video", 100, 100);
  s.windows.click("video", 160, 140);
  s.windows.key(' ');
  s.run();
  cv::Mat expected = s.frame0.clone();
  // The expected preview pixelates the 60 x 40 rectangle between the two clicks with grain 5.
  pixelateRect(expected, {100, 100, 60, 40}, 5);
  const cv::Mat shown = s.windows.lastShown("video");
  const cv::Rect inner(101, 101, 58, 38);  // inside the green outline
  EXPECT_EQ(cv::norm(shown(inner), expected(inner), cv::NORM_INF), 0);
  EXPECT_GT(s.windows.showCount("grain size"), 0);
  EXPECT_EQ(s.app->panels.MosaicGrain, 5);
}

}  // namespace
}  // namespace zv
