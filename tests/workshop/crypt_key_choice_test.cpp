/*
 * Tests the key image choice and the preset loader that reports problems, against a
 * ScriptedPlatform that answers file dialogs from a queue and records each message. A chosen
 * picture replaces the key entries in GridB and is written to pass2.bin. A cancel or an unreadable
 * file leaves GridB and the folder untouched. A missing preset is silent success; a damaged one is
 * reported by file name.
 */
#include "stages/crypt_key_choice.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include "platform/scripted_platform.h"
#include "state/app_state.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

// GridB[10] starts at 77 as a marker, so a test can see whether the key was replaced.
std::unique_ptr<AppState> appIn(const test::TempDir& dir) {
  auto app = std::make_unique<AppState>();
  app->input.WorkDir = dir.path();
  app->storage.GridB[10] = 77;
  return app;
}

TEST(ChooseKeyImage, APictureBecomesTheKeyAndIsWrittenToPass2) {
  test::TempDir dir;
  cv::imwrite(dir.file("key.png"), cv::Mat(100, 80, CV_8UC3, cv::Scalar(33, 1, 2)));
  auto app = appIn(dir);
  ScriptedPlatform platform;
  platform.queueFileAnswer(dir.file("key.png"));
  EXPECT_TRUE(chooseKeyImage(panelRecords(*app), platform));
  ASSERT_EQ(platform.messages.size(), 1u);
  // The prompt is shown before the dialog opens, so it is the first and, on success, the only
  // message.
  EXPECT_EQ(platform.messages[0].text, "Please choose an image file");
  EXPECT_EQ(app->storage.GridB[10], 33);
  // Every entry up to kKeyImageEntries takes the picture's blue, and the entry just past the range
  // stays 0.
  EXPECT_EQ(app->storage.GridB[kKeyImageEntries - 1], 33);
  EXPECT_EQ(app->storage.GridB[kKeyImageEntries], 0);
  const std::string file = dir.read("pass2.bin");
  // The file holds four bytes for each key entry.
  ASSERT_EQ(file.size(), size_t(kKeyImageEntries) * 4);
  EXPECT_EQ(file.substr(0, 4), std::string("\x21\0\0\0", 4));
}

TEST(ChooseKeyImage, CancelledOrUnreadableKeepsTheKeyAndWritesNothing) {
  test::TempDir dir;
  dir.touch("notes.txt", "not a picture");
  // An empty answer stands for a cancelled dialog; the text file is a choice that cannot be read
  // as a picture.
  for (const std::string& answer : {std::string(), dir.file("notes.txt")}) {
    auto app = appIn(dir);
    app->options.Language = 1;
    ScriptedPlatform platform;
    platform.queueFileAnswer(answer);
    EXPECT_FALSE(chooseKeyImage(panelRecords(*app), platform));
    EXPECT_EQ(app->storage.GridB[10], 77);
    EXPECT_FALSE(dir.exists("pass2.bin"));
    EXPECT_EQ(platform.messages.front().title, "Bild auswählen");
    // An unreadable file adds a second message after the prompt, while a cancel shows only the
    // prompt.
    EXPECT_EQ(platform.messages.size(), answer.empty() ? 1u : 2u);
  }
}

TEST(LoadPresetReporting, ADamagedFileIsSaidAndAMissingOneIsNot) {
  test::TempDir dir;
  auto app = appIn(dir);
  ScriptedPlatform platform;
  EXPECT_TRUE(loadPresetReporting(panelRecords(*app), platform));  // nothing there: nothing to say
  EXPECT_TRUE(platform.messages.empty());
  dir.touch("pass.bin", "foreign");
  EXPECT_FALSE(loadPresetReporting(panelRecords(*app), platform));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.find("pass.bin"), std::string::npos);
}

}  // namespace
}  // namespace zv
