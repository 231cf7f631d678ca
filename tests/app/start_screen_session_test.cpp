/*
 * Tests the start screen by queueing clicks and keys on scripted windows first and then calling
 * openStartScreen, which must succeed before runStartScreen consumes that script. The fixture
 * moves the working directory into a temporary folder, where the tests write the start bitmaps the
 * screen loads. AppDir ends up as that folder. Each test then checks the chosen options, the
 * frames shown in the start window, printed notices, opened files and whether the window was
 * closed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <opencv2/imgcodecs.hpp>

#include "app/start_screen.h"
#include "panels/start_layout.h"
#include "platform/scripted_platform.h"
#include "state/app_state.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

// Plain start bitmaps whose grey tells the languages apart.
constexpr int kEnglishGrey = 200;
constexpr int kGermanGrey = 150;

// Writes a uniform bitmap of the start bitmap's size, so clicked coordinates fall inside it. Any
// pixel away from the menu marks gives the grey of the loaded language, e.g. (700, 250) reads 200
// for English.
void writeStartBitmap(const test::TempDir& dir, const char* name, int grey) {
  cv::Mat image(kStartBitmapHeight, kStartBitmapWidth, CV_8UC3, cv::Scalar::all(grey));
  ASSERT_TRUE(cv::imwrite(dir.file(name), image));
}

// cv::Mat::at takes the row first, so the arguments are swapped to read in x, y order.
cv::Vec3b pixel(const cv::Mat& image, int x, int y) {
  return image.at<cv::Vec3b>(y, x);
}

// OpenCV stores BGR, so this is pure red.
const cv::Vec3b kRed(0, 0, 255);

class StartScreenSession : public testing::Test {
 protected:
  test::TempDir dir;
  // Members are destroyed in reverse order, so the working directory is restored before the
  // temporary folder is removed.
  std::unique_ptr<test::ScopedCurrentDir> cwd;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;

  void SetUp() override { cwd = std::make_unique<test::ScopedCurrentDir>(dir.path()); }
  // Clicks go to the start window and are only queued; they take effect when runStartScreen reads
  // them.
  void click(int x, int y) { windows.click(kStartWindow, x, y); }
};

TEST_F(StartScreenSession, ClicksLanguageSwitchHelpAndStart) {
  writeStartBitmap(dir, "zelk1.bmp", kEnglishGrey);
  writeStartBitmap(dir, "dzelk1.bmp", kGermanGrey);
  click(120, 140);  // edge tracking
  click(490, 90);   // German
  click(170, 20);   // help: special effects
  click(520, 230);  // start
  ASSERT_TRUE(openStartScreen({app->options, app->startScreen}, app->input, windows, platform));
  runStartScreen({app->options, app->startScreen}, app->input, windows, platform);

  EXPECT_EQ(app->options.RunMode, 1);
  EXPECT_EQ(app->startScreen.MenuGroup, 1);
  EXPECT_EQ(app->options.Language, 1);
  EXPECT_EQ(app->startScreen.StartRequested, 1);
  // With German chosen, help opens the 'd'-prefixed document.
  EXPECT_EQ(platform.opened, std::vector<std::string>{"dspect.pdf"});
  EXPECT_EQ(app->input.AppDir, std::filesystem::current_path().string());
  // The first panel image also takes the German prefix and lies under AppDir.
  EXPECT_EQ(app->input.PanelImagePaths[0], app->input.AppDir + "/images/dtemp.bmp");
  EXPECT_TRUE(app->startScreen.StartImage.empty());
  EXPECT_FALSE(windows.isOpen(kStartWindow));
  EXPECT_EQ(windows.calls().back(), std::string("destroy ") + kStartWindow);
  EXPECT_GE(platform.minimizeCount, 2);

  // Shown: at opening, the first pass, then once per click that changed the
  // menu; the help button changes nothing on it.
  const auto& shown = windows.history(kStartWindow);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(pixel(shown[1], 19, 98), kRed);  // the first pass already marks the threshold group
  EXPECT_EQ(pixel(shown[2], 19, 144), kRed);
  EXPECT_NE(pixel(shown[2], 19, 98), kRed);  // the bitmap was reloaded: the old frame is gone
  // Frame 2 comes before the German click, so it still holds the English grey; frame 3 holds the
  // German one.
  EXPECT_EQ(pixel(shown[2], 700, 250), cv::Vec3b::all(kEnglishGrey));
  EXPECT_EQ(pixel(shown[3], 700, 250), cv::Vec3b::all(kGermanGrey));
  EXPECT_EQ(pixel(shown[3], 19, 144), kRed);
}

TEST_F(StartScreenSession, AnyKeyStartsWithTheCurrentSelection) {
  writeStartBitmap(dir, "zelk1.bmp", kEnglishGrey);
  // Three idle waits, then the key; the later checks show the run used the whole script and never
  // waited past its end.
  windows.idle(3);
  windows.key('q');
  ASSERT_TRUE(openStartScreen({app->options, app->startScreen}, app->input, windows, platform));
  runStartScreen({app->options, app->startScreen}, app->input, windows, platform);
  EXPECT_EQ(app->startScreen.StartRequested, 1);
  // No menu click was made, so RunMode keeps its starting value of 0.
  EXPECT_EQ(app->options.RunMode, 0);
  EXPECT_EQ(windows.pendingSteps(), 0u);
  EXPECT_EQ(windows.exhaustedWaits(), 0);
  EXPECT_FALSE(windows.isOpen(kStartWindow));
}

TEST_F(StartScreenSession, MissingStartBitmapSaysSoAndWaitsForAKey) {
  windows.idle(2);
  windows.key('x');
  testing::internal::CaptureStdout();
  const bool opened =
      openStartScreen({app->options, app->startScreen}, app->input, windows, platform);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(opened);
  EXPECT_EQ(out,
            "could not find starting screen. Please check if the file 'zelk1.bmp' resides\n"
            "in the same folder as the program file!\n"
            "The program ends: the start screen cannot work without its picture.\n");
  // Two idles plus the key make the three waits; the notice is shown so the key has a window to
  // land in.
  EXPECT_EQ(windows.waitCount(), 3);
  EXPECT_EQ(windows.exhaustedWaits(), 0);
  EXPECT_EQ(windows.showCount(kStartWindow), 1);  // the notice, so a key can be pressed in it
  EXPECT_FALSE(windows.isOpen(kStartWindow));
}

TEST_F(StartScreenSession, MissingGermanBitmapKeepsTheMenuWorking) {
  writeStartBitmap(dir, "zelk1.bmp", kEnglishGrey);
  // The German bitmap is missing, so the run prints its name and keeps the English picture.
  // Language still becomes 1, and later clicks still move the selection.
  click(490, 90);   // German, whose bitmap is missing
  click(120, 140);  // edge tracking
  ASSERT_TRUE(openStartScreen({app->options, app->startScreen}, app->input, windows, platform));
  testing::internal::CaptureStdout();
  runStartScreen({app->options, app->startScreen}, app->input, windows, platform);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("dzelk1.bmp"), std::string::npos);
  const cv::Mat last = windows.lastShown(kStartWindow);
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(pixel(last, 19, 144), kRed);
  // The mark moved from the row at y 98 to the one at y 144.
  EXPECT_NE(pixel(last, 19, 98), kRed);
  EXPECT_EQ(app->options.Language, 1);
}

TEST_F(StartScreenSession, HiddenSequencePrintsItsNumbersOnce) {
  writeStartBitmap(dir, "zelk1.bmp", kEnglishGrey);
  // The hidden sequence is clicked twice in a row. The output below holds its numbers only once,
  // and HiddenClickStep is left at 5.
  for (int round = 0; round < 2; ++round)
    for (const StartPoint& p : kHiddenPoints) click(p.x, p.y);
  ASSERT_TRUE(openStartScreen({app->options, app->startScreen}, app->input, windows, platform));
  testing::internal::CaptureStdout();
  runStartScreen({app->options, app->startScreen}, app->input, windows, platform);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "1618 33 7 2718 59 11 314 42");
  EXPECT_EQ(app->startScreen.HiddenClickStep, 5);
}

}  // namespace
}  // namespace zv
