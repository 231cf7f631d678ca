// The template selection through the scripted window and platform backends:
// the frame chosen in "frames", the template drawn with two clicks in
// "video", the settings kept in line, and the files of the confirmation.
#include "stages/template_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "panels/frames_window.h"
#include "panels/hit_maps.h"
#include "panels/slider_geometry.h"
#include "platform/scripted_platform.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

// Reads frames one by one from the start and returns the last one read, so `index` 0 gives the
// first frame and `index` 20 gives the twenty-first.
cv::Mat frameOf(const std::string& path, int index) {
  cv::VideoCapture capture(path);
  cv::Mat frame;
  for (int k = 0; k <= index; ++k) capture.read(frame);
  return frame;
}

bool same(const cv::Mat& a, const cv::Mat& b) {
  // Size and type are compared first so that the infinity norm only runs on matrices it can
  // compare; a norm of 0 means every pixel is equal.
  return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

// White pixels of the prompt's place at the bottom left.
int promptPixels(const cv::Mat& shown) {
  cv::Mat white;
  // Looks at a 200 x 14 strip starting 22 rows above the bottom and counts the pixels whose
  // channels all lie in 250..255.
  cv::inRange(shown(cv::Rect(10, shown.rows - 22, 200, 14)), cv::Scalar::all(250),
              cv::Scalar::all(255), white);
  return cv::countNonZero(white);
}

class TemplateSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ClipSpec spec;
    spec.frames = 30;
    clip = test::writeSyntheticClip(dir.file("clip.avi"), spec).path;
    // An empty path means the clip was not written, and the assertion stops the test before the
    // stage runs on nothing.
    ASSERT_FALSE(clip.empty());
    AppState& a = *app;
    a.options.RunMode = kTemplateTracking;
    a.input.AppDir = ZV_DATA_DIR;
    // Each panel image is looked up under "images" in the data directory, in the order of
    // `kPanelImageNames`.
    for (int i = 0; i < kPanelImageCount; ++i)
      a.input.PanelImagePaths[i] = a.input.AppDir + "/images/" + kPanelImageNames[i];
    a.input.VideoPath = clip;
    a.input.VideoExt = "avi";
    a.input.WorkDir = dir.path();
    a.input.FrameWidth = 320.0f;
    a.input.FrameHeight = 240.0f;
    a.input.FrameCount = 30;
    a.input.FrameRate = 25.0;
    a.tracking.TargetPoint = {160, 120};
    a.input.CentreBox = {152, 168, 112, 128};
    // Every per-frame flag list gets one zero per frame, matching the `FrameCount` of 30.
    for (auto& list : a.storage.PerFrameFlags) list.assign(30, 0);
  }
  void run() {
    // The hit maps are built from the panel records before the stage starts. All scripted clicks
    // and keys must be queued before `run()`, because the stage uses them up as it runs.
    buildHitMaps(panelRecords(*app));
    runTemplateSelection(*app, windows, platform);
  }
  void drawTemplate(cv::Point first, cv::Point second) {
    // The first click sets one corner of the template and the second click sets the opposite
    // corner.
    windows.click("video", first.x, first.y);
    windows.click("video", second.x, second.y);
  }

  test::TempDir dir;
  std::string clip;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
};

TEST_F(TemplateSelectionTest, TwoClicksAndAKeySaveTheFrameAndTheTemplate) {
  // The clicks (100, 80) and (140, 120) give a 40 x 40 template at (100, 80), so `image1.bmp` must
  // equal that cut of frame 0.
  windows.key('x');  // no template yet: ignored
  windows.click("video", 100, 80);
  windows.pointer("video", kMouseMove, 130, 110);
  windows.click("video", 140, 120);
  windows.key('x');
  run();
  EXPECT_EQ(windows.pendingSteps(), 0u);
  EXPECT_EQ(windows.exhaustedWaits(), 0) << "the stage ended at the last key";
  const cv::Mat first = frameOf(clip, 0);
  EXPECT_TRUE(same(cv::imread(dir.file("image.bmp")), first));
  EXPECT_TRUE(same(cv::imread(dir.file("image1.bmp")), first(cv::Rect(100, 80, 40, 40))));
  EXPECT_EQ(app->tracking.MatchThreshold, 1.0000001f);

  const auto& shown = windows.history("video");
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_GT(promptPixels(shown[0]), 30);
  EXPECT_GT(promptPixels(shown[3]), 30) << "the prompt stays until the second corner";
  // Row 95, column 130 is halfway down the band's right side, whose x comes from the pointer
  // position (130, 110).
  EXPECT_EQ(shown[3].at<cv::Vec3b>(95, 130), cv::Vec3b(0, 255, 0)) << "rubber band to the pointer";
  EXPECT_EQ(shown[4].at<cv::Vec3b>(100, 140), cv::Vec3b(0, 255, 0)) << "the drawn rectangle";
  // The rectangle's centre is (120, 100), so column 125 on row 100 lies 5 pixels right of it, on
  // the centre mark.
  EXPECT_EQ(shown[4].at<cv::Vec3b>(100, 125), cv::Vec3b(0, 255, 0)) << "its centre mark";
  EXPECT_LT(promptPixels(shown[4]), promptPixels(shown[3]));
  EXPECT_GT(windows.showCount("settings"), 0);
  EXPECT_GT(windows.showCount("frames"), 0);
  EXPECT_FALSE(windows.isOpen("video"));
}

TEST_F(TemplateSelectionTest, TheFrameSliderChoosesTheSelectionFrame) {
  windows.click("frames", 402, 9);  // frame 20 of 0..29
  drawTemplate({60, 60}, {100, 100});
  windows.key(' ');
  run();
  EXPECT_EQ(app->tracking.CurrentFrame, 20);
  const cv::Mat frame20 = frameOf(clip, 20);
  EXPECT_TRUE(same(cv::imread(dir.file("image.bmp")), frame20));
  // `CurrentFrame`, the saved frame and the template all come from frame 20, not frame 0.
  EXPECT_TRUE(same(cv::imread(dir.file("image1.bmp")), frame20(cv::Rect(60, 60, 40, 40))));
}

// Green pixels of the search area's label just above its top left corner.
int labelPixels(const cv::Mat& shown, cv::Point corner) {
  cv::Mat green;
  // Counts pixels in a 60 x 12 box that starts 2 right of and 14 above the corner, with blue and
  // red up to 80 and green from 200.
  cv::inRange(shown(cv::Rect(corner.x + 2, corner.y - 14, 60, 12)), cv::Scalar(0, 200, 0),
              cv::Scalar(80, 255, 80), green);
  return cv::countNonZero(green);
}

TEST_F(TemplateSelectionTest, ANewTemplateBringsTheSearchAreaAroundItAndTheSlidersMoveIt) {
  app->options.SearchLimitOn = 1;
  app->tracking.SearchAreaWidth = 10;  // left over from an earlier run
  app->tracking.SearchAreaHeight = 10;
  // The template is 24 x 40 at (100, 80). The area starts one template size up and left, at (100 -
  // 24, 80 - 40) = (76, 40), and is three template sizes large, 72 x 120, which replaces the
  // leftover 10 x 10.
  drawTemplate({100, 80}, {124, 120});
  windows.idle(2);
  const int leftPlus = rowTop(3) + 5;  // the plus button of "Search area left edge"
  windows.click("settings", 620, leftPlus);
  windows.click("settings", 620, leftPlus);
  windows.key(' ');
  run();
  EXPECT_EQ(app->tracking.SearchAreaLeft, 76 + 2) << "a template width to the left, then two steps";
  EXPECT_EQ(app->tracking.SearchAreaTop, 40);
  EXPECT_EQ(app->tracking.SearchAreaWidth, 72) << "three template widths";
  EXPECT_EQ(app->tracking.SearchAreaHeight, 120);
  EXPECT_EQ(app->interaction.TemplateGroup.rows[3].value, 78) << "the panel shows the area";
  EXPECT_EQ(app->tracking.TemplateMaxWidth, 320);
  EXPECT_EQ(app->tracking.TemplateMinWidth, 14);
  EXPECT_EQ(app->tracking.TemplateRefreshFrames, 5);
  EXPECT_EQ(app->interaction.TemplateGroup.rows[7].value, 14) << "the panel shows the limit";
  const auto& shown = windows.history("video");
  const cv::Mat placed = shown[shown.size() - 4];  // after the second corner
  EXPECT_EQ(placed.at<cv::Vec3b>(100, 76), cv::Vec3b(0, 255, 0)) << "the area's left edge";
  // The bottom edge lies at row 40 + 120 = 160, and column 110 is inside the area's span of
  // 76..148.
  EXPECT_EQ(placed.at<cv::Vec3b>(160, 110), cv::Vec3b(0, 255, 0)) << "its bottom edge";
  EXPECT_GT(labelPixels(placed, {76, 40}), 20) << "its label";
  EXPECT_EQ(windows.lastShown("video").at<cv::Vec3b>(100, 78), cv::Vec3b(0, 255, 0))
      << "moved by the slider";
}

TEST_F(TemplateSelectionTest, AnAreaMovedPastTheFrameShrinksOnePixelPerPass) {
  app->options.SearchLimitOn = 1;
  // The area's left edge is 280 - 24 = 256. A 72-pixel width would pass column 319, so it is cut
  // to 319 - 256 = 63. Two steps to the right then leave 61.
  drawTemplate({280, 80}, {304, 120});  // the area is cut at the last column
  const int leftPlus = rowTop(3) + 5;
  windows.click("settings", 620, leftPlus);
  windows.click("settings", 620, leftPlus);
  windows.idle(3);
  windows.key(' ');
  run();
  EXPECT_EQ(app->tracking.SearchAreaLeft, 256 + 2);
  EXPECT_EQ(app->tracking.SearchAreaWidth, 63 - 2) << "one pixel less after each step to the right";
}

TEST_F(TemplateSelectionTest, AnOverlayRunKeepsTheOffsetFromTheChosenPoint) {
  app->options.OverlayOn = 1;
  // The right click picks (90, 70). The template centre is (120, 100), so the kept offset is (120
  // - 90, 100 - 70) = (30, 30).
  windows.pointer("video", kRightDown, 90, 70, kFlagRightButton);
  drawTemplate({100, 80}, {140, 120});
  windows.key(' ');
  run();
  EXPECT_EQ(app->tracking.TargetPoint, cv::Point(30, 30));
  EXPECT_EQ(app->tracking.TargetOffsetBase, cv::Point(30, 30));
  EXPECT_EQ(app->panels.OverlayOpacity, 100);
  EXPECT_GT(windows.showCount("overlay settings"), 0);
  EXPECT_EQ(windows.lastShown("video").at<cv::Vec3b>(70, 80), cv::Vec3b(0, 0, 255))
      << "the target cross";
}

TEST_F(TemplateSelectionTest, TheBinocularMagnifierCutsATemplateHalfAsHighAsWide) {
  app->options.MagnifyMode = kMagnifyBinocular;
  // The drawn rectangle is 40 x 30. The 40 x 20 cut centred at (120, 90) keeps the rectangle's top
  // edge at row 80.
  drawTemplate({100, 80}, {140, 110});
  windows.key(' ');
  run();
  EXPECT_EQ(cv::imread(dir.file("image1.bmp")).size(), cv::Size(40, 20));
  EXPECT_EQ(app->panels.EffectBoxWidth, 40);
  EXPECT_EQ(app->panels.EffectBoxHeight, 20);
  EXPECT_EQ(app->panels.FixedEffectCentre, cv::Point(120, 90));
  // No platform message was raised while cutting the shorter template.
  EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace zv
