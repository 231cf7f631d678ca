// Whole scripted runs of the sub-sampled matcher with emphasize and with
// colorize: the start screen, the video chosen in the file dialog, the colour
// set-up (the object drawn with two clicks in "video", the colour rows and
// buttons of the colour panel), the run over every frame, the position files
// and the effect video opened at the end. Every frame of the effect video is
// compared with the effect computed on the input frame around the point the
// run reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <opencv2/videoio.hpp>

#include "app/controller.h"
#include "effects/colorize.h"
#include "effects/emphasize.h"
#include "media/position_records.h"
#include "panels/panel_layout.h"
#include "platform/scripted_platform.h"
#include "support/scripted_run.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

using test::columnFor;
using test::meanDifference;
using test::readVideo;
using test::rowMiddle;
using test::StartChoice;

constexpr int kFrames = 40;
constexpr int kSide = 40;

struct ColorRun : test::ScriptedRun {
  test::TempDir videoDir;
  test::Clip clip;

  ColorRun() {
    test::ClipSpec spec;
    spec.frames = kFrames;
    spec.objectSize = kSide;
    spec.textureCell = 12;
    spec.objectTextureCell = 24;
    spec.centre = [](int k) {
      return cv::Point2d(100 + 3 * k, 120 + 30 * std::sin(6.283185307179586 * k / kFrames));
    };
    clip = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
  }

  // Template tracking with the matcher and its colour effect (the search
  // limit comes on with template tracking), and START.
  void startWith(StartChoice effect) {
    test::choose(windows, {StartChoice::kTemplateTracking, effect, StartChoice::kStart});
  }

  // The object of the first frame drawn in "video" (it places the search
  // area around itself), then the search area set to (60, 80) 80 x 80 on
  // the matcher's panel.
  void drawObject() {
    const cv::Point c(100, 120);
    windows.click("video", c.x - kSide / 2, c.y - kSide / 2);
    windows.click("video", c.x + kSide / 2, c.y + kSide / 2);
    windows.click("settings", columnFor(80, 319), rowMiddle(1));
    windows.click("settings", columnFor(80, 239), rowMiddle(2));
    windows.click("settings", columnFor(60, 319), rowMiddle(3));
    windows.click("settings", columnFor(80, 239), rowMiddle(4));
  }

  void pressButton(const std::string& panel, int id) {
    const PanelArea a = colorPanelArea(id);
    windows.click(panel, (a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2);
  }

  int runProgram() {
    platform.queueFileAnswer(clip.path);
    windows.setExhaustedKey(-1);  // no key: the run goes to the end of the clip
    return run();
  }

  // The reported point of every frame, from the position files.
  std::vector<cv::Point> reported() const {
    std::map<int, int> x, y;
    EXPECT_TRUE(readPositionFile(videoDir.file("x.txt"), x));
    EXPECT_TRUE(readPositionFile(videoDir.file("y.txt"), y));
    EXPECT_EQ(x.size(), static_cast<size_t>(kFrames + 1));
    std::vector<cv::Point> points;
    for (int k = 0; k < kFrames; ++k)
      points.push_back(app->tracking.TargetPoint - cv::Point(x[k], y[k]));
    return points;
  }

  // The records follow the object, the effect video was opened at the end,
  // and each of its frames is `effect` of the input frame on the object's
  // window around the reported point (within the error of the effect video's
  // Motion-JPEG, larger on colorize's saturated red).
  void checkRun(const std::string& video, double tolerance,
                const std::function<cv::Mat(const cv::Mat&, cv::Rect)>& effect) {
    // The object is drawn at whole pixels, half a pixel off its path at
    // most; a refreshed template may lie half a pixel off the object.
    const std::vector<cv::Point> points = reported();
    for (int k = 0; k < kFrames; ++k) {
      EXPECT_LE(std::abs(points[k].x - clip.centres[k].x), 1.5) << "frame " << k;
      EXPECT_LE(std::abs(points[k].y - clip.centres[k].y), 1.5) << "frame " << k;
    }
    const std::vector<std::string>& opened = platform.opened;
    EXPECT_NE(std::find(opened.begin(), opened.end(), videoDir.file(video)), opened.end());
    const std::vector<cv::Mat> frames = readVideo(videoDir.file(video));
    ASSERT_EQ(static_cast<int>(frames.size()), kFrames);
    cv::VideoCapture input(clip.path);
    cv::Mat frame;
    for (int k = 0; k < kFrames && input.read(frame); ++k) {
      const cv::Rect window(points[k] - cv::Point(kSide / 2, kSide / 2), cv::Size(kSide, kSide));
      // Compared around the object, where a misplaced window would show.
      const cv::Rect around =
          (window + cv::Size(40, 40) - cv::Point(20, 20)) & cv::Rect({}, frame.size());
      const cv::Mat expected = effect(frame, objectEffectArea(window));
      EXPECT_LT(meanDifference(frames[k](around), expected(around)), tolerance) << "frame " << k;
    }
  }
};

// Emphasize with the colour roles swapped and an empty set: the object's
// window keeps all its colours, the rest of the frame turns grey.
TEST(ColorEffectsRun, TheMatcherWithEmphasize) {
  ColorRun run;
  ASSERT_FALSE(run.clip.path.empty());
  run.startWith(StartChoice::kEmphasize);
  run.drawObject();
  run.pressButton("color settings", 26);  // swap the colour roles
  run.windows.key(' ');
  ASSERT_EQ(run.runProgram(), 0);
  EXPECT_EQ(run.app->options.RunMode, kTemplateTracking);
  EXPECT_EQ(run.app->options.BlockMatcherOn, 1);
  EXPECT_EQ(run.app->options.SearchLimitOn, 1);
  EXPECT_EQ(run.app->panels.KeyListMode, 1);
  EXPECT_FALSE(run.videoDir.exists("emphasize.bmp")) << "removed by the clean-up";
  const ColorLookup empty = colorLookup({});
  run.checkRun("emphasize.avi", 2.5, [&](const cv::Mat& frame, cv::Rect area) {
    return emphasize(frame, area, empty, 1);
  });
}

// Colorize with one rule added on the panel: red, for every grey, on every
// pixel whose channels lie within the grey limit of the mini slider.
TEST(ColorEffectsRun, TheMatcherWithColorize) {
  ColorRun run;
  ASSERT_FALSE(run.clip.path.empty());
  run.startWith(StartChoice::kColorize);
  run.drawObject();
  const std::string panel = "colorize settings";
  run.windows.click(panel, columnFor(255, 255), rowMiddle(0));  // paint colour red 255
  run.windows.click(panel, columnFor(255, 255), rowMiddle(3));  // band half width
  run.windows.click(panel, columnFor(128, 255), rowMiddle(4));  // band middle
  run.windows.click(panel, 600, 239);                           // grey limit
  run.pressButton(panel, 31);                                   // add the rule
  run.windows.key(' ');
  ASSERT_EQ(run.runProgram(), 0);
  ASSERT_EQ(run.app->panels.ColorizeRuleCount, 1);
  EXPECT_GT(run.app->panels.ColorizeGreyLimit, 0);
  const std::vector<ColorizeRule> rules =
      colorizeRules(run.app->panels.ColorizeRules, run.app->panels.ColorizeRuleCount);
  EXPECT_EQ(rules[0].red, 255);
  run.checkRun("colorize.avi", 5.0, [&](const cv::Mat& frame, cv::Rect area) {
    return colorize(frame, area, rules, run.app->panels.ColorizeGreyLimit);
  });
}

}  // namespace
}  // namespace zv
