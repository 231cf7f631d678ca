// The colour set-up through the scripted backends: the previews of emphasize
// and colorize on the drawn rectangle, and the files it leaves.
#include "stages/color_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "panels/hit_maps.h"
#include "panels/panel_drawing.h"
#include "panels/panel_window.h"
#include "platform/scripted_platform.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

bool same(const cv::Mat& a, const cv::Mat& b) {
  return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

class ColorSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ClipSpec spec;
    spec.frames = 10;
    clip = test::writeSyntheticClip(dir.file("clip.avi"), spec).path;
    ASSERT_FALSE(clip.empty());
    cv::VideoCapture capture(clip);
    capture.read(first);
    AppState& a = *app;
    a.options.RunMode = kTemplateTracking;
    a.options.BlockMatcherOn = 1;
    a.input.AppDir = ZV_DATA_DIR;
    for (int i = 0; i < kPanelImageCount; ++i)
      a.input.PanelImagePaths[i] = a.input.AppDir + "/images/" + kPanelImageNames[i];
    a.input.VideoPath = clip;
    a.input.VideoExt = "avi";
    a.input.WorkDir = dir.path();
    a.input.FrameWidth = 320.0f;
    a.input.FrameHeight = 240.0f;
    a.input.FrameCount = 10;
    a.input.LastFrameIndex = 9;
    a.input.FrameRate = 25.0;
    for (auto& list : a.storage.PerFrameFlags) list.assign(10, 0);
  }
  void run() {
    buildHitMaps(panelRecords(*app));
    runColorSetup(*app, windows, platform);
  }

  test::TempDir dir;
  std::string clip;
  cv::Mat first;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
};

TEST_F(ColorSetupTest, AKeyBeforeTheSecondCornerWritesTheFrameButNoTemplate) {
  for (bool emphasize : {true, false}) {
    app->options.EmphasizeOn = emphasize;
    app->options.ColorizeOn = !emphasize;
    windows.click("video", 100, 80);
    windows.key('x');
    run();
    EXPECT_TRUE(same(cv::imread(dir.file("image.bmp")), first)) << emphasize;
    EXPECT_FALSE(dir.exists("image1.bmp")) << emphasize;
    EXPECT_GT(windows.showCount(emphasize ? "color settings" : "colorize settings"), 0);
    EXPECT_GT(windows.showCount("settings"), 0);
    EXPECT_FALSE(windows.isOpen("video"));
  }
}

TEST_F(ColorSetupTest, TheEmphasisPreviewShowsTheRectangleOnBlack) {
  app->options.EmphasizeOn = 1;
  app->panels.KeyListMode = 1;  // an empty set: the rectangle keeps all its colours
  windows.click("video", 100, 80);
  windows.click("video", 140, 120);
  windows.key('x');
  run();
  EXPECT_TRUE(same(cv::imread(dir.file("image1.bmp")), first(cv::Rect(100, 80, 40, 40))));
  const cv::Mat shown = windows.history("video").back();
  EXPECT_EQ(shown.at<cv::Vec3b>(20, 20), cv::Vec3b(0, 0, 0)) << "black outside";
  EXPECT_EQ(shown.at<cv::Vec3b>(90, 110), first.at<cv::Vec3b>(90, 110)) << "own colour inside";
  EXPECT_EQ(shown.at<cv::Vec3b>(119, 139), first.at<cv::Vec3b>(119, 139));
  EXPECT_TRUE(platform.deletions.size() >= 1u);
  EXPECT_EQ(platform.deletions[0], app->input.WorkDir + "/emphasize.avi");
}

TEST_F(ColorSetupTest, TheColorizePreviewAppliesTheRuleBeingEdited) {
  app->options.ColorizeOn = 1;
  app->panels.ColorizeGreyLimit = 255;  // every pixel counts as colourless
  app->panels.ColorizeGreyLevel = 128;
  app->panels.ColorizeGreyRange = 200;  // every grey is in the band
  app->panels.KeyRed = 255;
  syncRowsFromSettings(panelRecords(*app),
                       PanelKey::kColorizeSettings);  // the rows commit them every pass
  windows.click("video", 100, 80);
  windows.click("video", 140, 120);
  windows.key('x');
  run();
  // Every pixel of the rectangle becomes (0, 0, 255) shifted by its own
  // grey less the rule colour's own grey, 85.
  const cv::Mat shown = windows.history("video").back();
  const cv::Vec3b in = first.at<cv::Vec3b>(90, 110);
  const int offset = static_cast<int>(static_cast<float>((in[0] + in[1] + in[2]) / 3.0) - 85);
  const auto clamp = [](int v) { return static_cast<uchar>(std::min(255, std::max(0, v))); };
  EXPECT_EQ(shown.at<cv::Vec3b>(90, 110),
            cv::Vec3b(clamp(offset), clamp(offset), clamp(255 + offset)));
  EXPECT_EQ(shown.at<cv::Vec3b>(20, 20), first.at<cv::Vec3b>(20, 20)) << "outside unchanged";
}

// The effect panel carries the red, green and blue values of the frame under
// the pointer in "video", written where the panel has room for them; without
// them the panel is the same as drawn by itself.
TEST_F(ColorSetupTest, TheEffectPanelShowsTheColorUnderThePointer) {
  struct Case {
    bool emphasize;
    const char* panel;
    cv::Point origin;
  };
  for (const Case& c :
       {Case{true, "color settings", {560, 133}}, Case{false, "colorize settings", {560, 233}}}) {
    SCOPED_TRACE(c.panel);
    app = std::make_unique<AppState>();
    windows = ScriptedWindows();
    SetUp();
    app->options.EmphasizeOn = c.emphasize;
    app->options.ColorizeOn = !c.emphasize;
    windows.pointer("video", 0, 110, 90);
    windows.key('x');
    run();
    const cv::Mat shown = windows.history(c.panel).back();

    ScriptedWindows alone;
    PanelContext context{panelRecords(*app), &platform};
    ASSERT_TRUE(showPanelWindow(
        catalogPanel(c.emphasize ? PanelKey::kColorSettings : PanelKey::kColorizeSettings,
                     app->options),
        context, alone));
    cv::Mat expected = alone.lastShown(c.panel).clone();
    EXPECT_FALSE(same(shown, expected)) << "the values are written";
    const cv::Vec3b under = first.at<cv::Vec3b>(90, 110);
    drawPanelText(
        expected,
        std::to_string(under[2]) + "," + std::to_string(under[1]) + "," + std::to_string(under[0]),
        c.origin);
    EXPECT_TRUE(same(shown, expected));
  }
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// With the search limit on, the drawn rectangle brings the search limit area
// around itself (a margin of its size on each side, cut at the frame), not at
// the frame's centre where the start values put it; it is drawn with a label.
TEST_F(ColorSetupTest, TheSearchLimitAreaStartsAroundTheDrawnRectangle) {
  for (bool emphasize : {true, false}) {
    SCOPED_TRACE(emphasize ? "emphasize" : "colorize");
    app = std::make_unique<AppState>();
    windows = ScriptedWindows();
    SetUp();
    app->options.EmphasizeOn = emphasize;
    app->options.ColorizeOn = !emphasize;
    app->options.SearchLimitOn = 1;
    windows.click("video", 20, 30);
    windows.click("video", 60, 50);  // 40 x 20 at the top left
    windows.key('x');
    run();
    EXPECT_EQ(app->tracking.SearchAreaLeft, 0);  // 20 - 40, cut at the frame
    EXPECT_EQ(app->tracking.SearchAreaTop, 10);
    EXPECT_EQ(app->tracking.SearchAreaWidth, 100);  // from 0 to 60 + 40
    EXPECT_EQ(app->tracking.SearchAreaHeight, 60);
    const cv::Mat shown = windows.lastShown("video");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.at<cv::Vec3b>(35, 100), cv::Vec3b(0, 255, 0)) << "the area's right edge";
  }
}

}  // namespace
}  // namespace zv
