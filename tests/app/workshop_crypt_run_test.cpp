// Two whole workshop runs on a still picture through the scripted backends:
// the first encrypts it with shift values, the snake switch off and a key
// image chosen in "cryptography", saves the values and leaves the encrypted
// result.bmp; the second opens that picture (under a name of its own) with
// the same presets loaded
// and decrypts it back to the picture the first run started from (with the
// red band the encryption paints). A line scramble of the same picture,
// run twice, gives the picture back as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "app/controller.h"
#include "platform/scripted_platform.h"
#include "support/scripted_run.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

using test::StartChoice;

namespace fs = std::filesystem;

const char* const kCrypt = "cryptography";

// Middle of the track of row r (1-based) of a standard row panel.
int rowMiddle(int r) {
  return test::rowMiddle(r - 1);
}

// A column of a standard row's track that gives `value` out of `max`.
int trackColumn(int value, int max) {
  return 70 + (value * 512 + max - 1) / max;
}

cv::Mat texturedPicture(int seed) {
  cv::Mat picture(512, 640, CV_8UC3);
  cv::RNG rng(seed);
  rng.fill(picture, cv::RNG::UNIFORM, 0, 256);
  cv::GaussianBlur(picture, picture, {5, 5}, 0);
  cv::rectangle(picture, {100, 80}, {300, 200}, {0, 200, 250}, cv::FILLED);
  return picture;
}

// The workshop on a still picture; page 2 of "settings" shown, slot 24 (row
// 4) at `mode`.
void startWorkshopOnPicture(ScriptedWindows& windows, ScriptedPlatform& platform,
                            const std::string& picture, int mode) {
  test::choose(windows, {StartChoice::kWorkshop, StartChoice::kStillImage, StartChoice::kStart});
  platform.queueFileAnswer(picture);
  windows.click("settings", 770, 60);
  windows.click("settings", trackColumn(mode, 4), rowMiddle(4));
  windows.idle(1);
}

struct WorkshopData {
  test::ProgramFolder appDir;
  test::TempDir pictureDir;
};

int runOnce(ScriptedWindows& windows, ScriptedPlatform& platform, AppState& app) {
  const int rc = runController(app, windows, platform);
  EXPECT_EQ(windows.droppedPointers(), 0);
  for (const RecordedMessage& m : platform.messages)
    EXPECT_EQ(m.text.find("not built yet"), std::string::npos) << m.text;
  return rc;
}

TEST(WorkshopCryptRun, EncryptedResultLoadedBackWithTheSamePresetsDecrypts) {
  WorkshopData data;
  const cv::Mat original = texturedPicture(7);
  const std::string picturePath = data.pictureDir.file("holiday.bmp");
  const std::string keyPath = data.pictureDir.file("key.bmp");
  ASSERT_TRUE(cv::imwrite(picturePath, original));
  ASSERT_TRUE(cv::imwrite(keyPath, texturedPicture(8)));

  {  // Encrypt: shifts of rows 1 and 7, the key image chosen and kept with the presets.
    auto app = std::make_unique<AppState>();
    ScriptedWindows windows;
    ScriptedPlatform platform;
    startWorkshopOnPicture(windows, platform, picturePath, 3);
    windows.click(kCrypt, trackColumn(287, 639), rowMiddle(1));
    windows.click(kCrypt, trackColumn(129, 511), rowMiddle(7));
    windows.click(kCrypt, 11, 50);   // the key image goes into the presets
    windows.click(kCrypt, 30, 120);  // choose the key image
    platform.queueFileAnswer(keyPath);
    windows.idle(2);
    windows.click(kCrypt, 30, 66);  // save pass.bin
    windows.idle(2);
    windows.key('s');
    ASSERT_EQ(runOnce(windows, platform, *app), 0);
    EXPECT_EQ(app->panels.FilterSlots[23].level, 3);
    EXPECT_EQ(app->panels.CryptShift[0], 287);
    EXPECT_EQ(app->panels.CryptShift[6], 129);
    EXPECT_EQ(app->panels.KeyImageInPresetOn, 1);
    EXPECT_TRUE(windows.isOpen(kCrypt));
  }
  ASSERT_TRUE(data.pictureDir.exists("pass.bin"));
  ASSERT_TRUE(data.pictureDir.exists("pass2.bin"));
  const std::string resultPath = data.pictureDir.file("result.bmp");
  const cv::Mat encrypted = cv::imread(resultPath, cv::IMREAD_COLOR);
  ASSERT_EQ(encrypted.size(), original.size());
  EXPECT_GT(cv::norm(encrypted, original, cv::NORM_L1) / original.total(), 30.0);
  // The run refuses an input named like one of its own files; the user keeps
  // the encrypted picture under a name of their own.
  const std::string encryptedPath = data.pictureDir.file("encrypted.bmp");
  fs::copy_file(resultPath, encryptedPath);

  {  // Decrypt result.bmp itself with the presets of its directory.
    auto app = std::make_unique<AppState>();
    ScriptedWindows windows;
    ScriptedPlatform platform;
    startWorkshopOnPicture(windows, platform, encryptedPath, 4);
    windows.click(kCrypt, 11, 50);  // load the key image with the values
    windows.click(kCrypt, 30, 93);  // load
    windows.idle(2);
    windows.key('s');
    ASSERT_EQ(runOnce(windows, platform, *app), 0);
    EXPECT_EQ(app->panels.CryptShift[0], 287);
    EXPECT_EQ(app->panels.CryptShift[6], 129);
  }
  const cv::Mat decrypted = cv::imread(resultPath, cv::IMREAD_COLOR);
  ASSERT_EQ(decrypted.size(), original.size());
  cv::Mat expected = original.clone();
  cv::rectangle(expected, {0, 251}, {639, 261}, {0, 0, 255}, cv::FILLED);
  EXPECT_EQ(cv::norm(decrypted, expected, cv::NORM_INF), 0.0);
}

TEST(WorkshopCryptRun, LineScrambleRunTwiceGivesThePictureBack) {
  WorkshopData data;
  const cv::Mat original = texturedPicture(9);
  const std::string picturePath = data.pictureDir.file("holiday.bmp");
  ASSERT_TRUE(cv::imwrite(picturePath, original));
  const std::string resultPath = data.pictureDir.file("result.bmp");
  const std::string scrambledPath = data.pictureDir.file("scrambled.bmp");
  for (int run = 0; run < 2; ++run) {
    auto app = std::make_unique<AppState>();
    ScriptedWindows windows;
    ScriptedPlatform platform;
    startWorkshopOnPicture(windows, platform, run == 0 ? picturePath : scrambledPath, 2);
    windows.idle(1);
    windows.key('s');
    ASSERT_EQ(runOnce(windows, platform, *app), 0);
    EXPECT_FALSE(windows.isOpen(kCrypt));
    const cv::Mat result = cv::imread(resultPath, cv::IMREAD_COLOR);
    ASSERT_EQ(result.size(), original.size());
    if (run == 0)
      EXPECT_GT(cv::norm(result, original, cv::NORM_INF), 0.0);
    else
      EXPECT_EQ(cv::norm(result, original, cv::NORM_INF), 0.0);
    fs::copy_file(resultPath, scrambledPath, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace zv
