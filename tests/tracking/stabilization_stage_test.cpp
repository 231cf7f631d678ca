// The stabilization settings stage: start values by method, the limits held
// on every pass, and the marks of its preview.
#include "stages/stabilization_stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <opencv2/imgcodecs.hpp>

#include "panels/hit_maps.h"
#include "panels/slider_geometry.h"
#include "platform/scripted_platform.h"
#include "stabilization/stabilization_marks.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

TEST(StabilizationStage, StartValuesAndLimitsByMethod) {
  struct Case {
    const char* name;
    int runMode;
    int zoomRotationOn;
    int invert;
    ClickRectangle clicked;
    int driftBefore;
    int marginX, marginY, sampleStep, drift;
  };
  const Case cases[] = {
      {"older method", kStabilizationReference, 0, 0, {110, 80, 210, 160}, 7, 20, 20, 10, 100},
      // Margins 150 pixels inside the frame's middle: 160 - 1 - 150 = 9; a
      // frame too low for that (120 - 1 - 150 < 0) gets no margin.
      {"zoom and rotation in mode 4", kStabilizationReference, 1, 0, {}, 7, 9, 0, 10, 100},
      {"mode 5 keeps the drift limit",
       kStabilizationZoomRotation,
       0,
       0,
       {110, 80, 210, 160},
       7,
       9,
       0,
       15,
       7},
      // A wide area pulls the margin inside it: 160 - 1 - 150 - 1 = 8.
      {"mode 5, wide area", kStabilizationZoomRotation, 0, 0, {10, 20, 310, 60}, 0, 8, 0, 15, 0},
      // Overhangs reach at most half the area: 10 / 2.
      {"mode 5, overhangs", kStabilizationZoomRotation, 0, 1, {100, 100, 110, 200}, 0, 5, 0, 15, 0},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    ASSERT_TRUE(
        cv::imwrite(dir.file("image.bmp"), cv::Mat(240, 320, CV_8UC3, cv::Scalar::all(90))));
    auto app = std::make_unique<AppState>();
    app->input.WorkDir = dir.path();
    app->input.FrameWidth = 320.0f;
    app->input.FrameHeight = 240.0f;
    app->options.RunMode = c.runMode;
    app->options.ZoomRotationOn = c.zoomRotationOn;
    app->options.StabInvertOn = c.invert;
    app->interaction.ClickRect = c.clicked;
    app->interaction.ClickRectState = 2;
    app->panels.StabParam8 = c.driftBefore;
    ScriptedWindows windows;
    ScriptedPlatform platform;
    windows.idle(2);
    windows.key(' ');
    runStabilizationStage(*app, windows, platform);
    EXPECT_EQ(app->panels.StabParam1, c.marginX) << c.name;
    EXPECT_EQ(app->panels.StabParam2, c.marginY) << c.name;
    EXPECT_EQ(app->panels.SampleStep, c.sampleStep) << c.name;
    EXPECT_EQ(app->panels.SearchStep, 4) << c.name;
    EXPECT_EQ(app->panels.StabParam8, c.drift) << c.name;
    EXPECT_FLOAT_EQ(app->panels.StabParam9, 5.0f) << c.name;
    EXPECT_EQ(windows.showCount("Video"), 3) << c.name;
    EXPECT_FALSE(windows.isOpen("Video")) << c.name;
  }
}

// The panel of a small clip: every row's knob sits where its value is on the
// track, and the plus button moves the margins.
TEST(StabilizationStage, ASmallClipsPanelShowsItsValuesWhereTheKnobsAre) {
  for (const bool areaDrawn : {false, true}) {
    test::TempDir dir;
    ASSERT_TRUE(
        cv::imwrite(dir.file("image.bmp"), cv::Mat(240, 320, CV_8UC3, cv::Scalar::all(90))));
    auto app = std::make_unique<AppState>();
    app->input.WorkDir = dir.path();
    app->input.AppDir = ZV_DATA_DIR;
    for (int i = 0; i < kPanelImageCount; ++i)
      app->input.PanelImagePaths[i] = app->input.AppDir + "/images/" + kPanelImageNames[i];
    app->input.FrameWidth = 320.0f;
    app->input.FrameHeight = 240.0f;
    app->options.RunMode = kStabilizationZoomRotation;
    app->options.ZoomRotationOn = 1;
    if (areaDrawn) {
      app->interaction.ClickRect = {100, 80, 180, 160};  // 80 wide: a fifth is 16
      app->interaction.ClickRectState = 2;
    }
    buildHitMaps(panelRecords(*app));
    ScriptedWindows windows;
    ScriptedPlatform platform;
    windows.idle();
    windows.click("stabilization settings", 620, rowTop(1) + 5);  // plus of the vertical margin
    windows.idle();
    windows.key(' ');
    runStabilizationStage(*app, windows, platform);
    SCOPED_TRACE(areaDrawn ? "area drawn" : "no area");
    EXPECT_EQ(app->panels.StabParam2, 1) << "from 0, one step up";
    const SliderGroup& g = app->interaction.SettingsGroup;
    for (int i = 0; i < 11; ++i) {
      const SliderRow& r = g.rows[i];
      EXPECT_GE(r.value, 0) << "row " << i + 1;
      EXPECT_LE(r.value, r.max) << "row " << i + 1;
      EXPECT_EQ(r.knobX, sliderKnobFromValue(kStandardRow, r.value, r.max)) << "row " << i + 1;
    }
    EXPECT_EQ(g.rows[2].value, 15);
    EXPECT_GT(g.rows[2].knobX, kStandardRow.trackLeft + 256) << "15 of 20";
  }
}

bool is(const cv::Mat& image, cv::Point p, const cv::Scalar& bgr) {
  const cv::Vec3b v = image.at<cv::Vec3b>(p);
  return v[0] == bgr[0] && v[1] == bgr[1] && v[2] == bgr[2];
}

TEST(StabilizationPreview, CentreDriftLimitMarginsAndPointer) {
  const cv::Scalar red(0, 0, 255), blue(255, 0, 0), orange(0, 128, 255), green(0, 255, 0);
  StabilizationPreview p;
  p.frameWidth = 320.0f;
  p.frameHeight = 240.0f;
  p.marginX = 20;
  p.marginY = 30;
  p.driftLimit = 100;
  p.angle = 90.0f;
  cv::Mat image(240, 320, CV_8UC3, cv::Scalar::all(0));
  drawStabilizationPreview(image, p);
  EXPECT_TRUE(is(image, {159, 112}, red));    // the cross at (159, 119)
  EXPECT_TRUE(is(image, {59, 119}, orange));  // the drift limit reaches 100 to the left
  EXPECT_TRUE(is(image, {58, 119}, {0, 0, 0}));
  EXPECT_TRUE(is(image, {20, 100}, blue));  // the margins
  EXPECT_TRUE(is(image, {299, 100}, blue));
  EXPECT_TRUE(is(image, {100, 209}, blue));
  EXPECT_TRUE(is(image, {228, 119}, blue));  // the pointer at 90 degrees points right
  EXPECT_TRUE(is(image, {230, 119}, {0, 0, 0}));
  EXPECT_TRUE(is(image, {100, 100}, {0, 0, 0}));

  p.invert = true;
  p.zoomRotation = true;
  p.clicked = {10, 20, 50, 60};
  cv::Mat zoom(240, 320, CV_8UC3, cv::Scalar::all(0));
  drawStabilizationPreview(zoom, p);
  EXPECT_TRUE(is(zoom, {20, 100}, red));   // overhangs
  EXPECT_TRUE(is(zoom, {10, 40}, green));  // the clicked area
  EXPECT_TRUE(is(zoom, {139, 110}, red));  // the same size around (159, 119)
}

}  // namespace
}  // namespace zv
