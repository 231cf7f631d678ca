/*
 * Tests for choosing a run's inputs: splitting a chosen path into directory and extension,
 * chooseVideo filling the path fields or refusing the choice, the template size hint, and
 * chooseOverlayImage measuring, warning about and re-asking for an overlay image. Each test queues
 * file answers on a ScriptedPlatform and then checks what the platform recorded: messages in
 * order, the count of file dialogs, and deletions. The run-file name table behind both refusals is
 * checked on its own in RunFileNames, with WorkDir as the directory the names must sit in.
 */
#include "app/input_choice.h"

#include <gtest/gtest.h>

#include <memory>
#include <opencv2/imgcodecs.hpp>

#include "app/input_paths.h"
#include "app/working_files.h"
#include "platform/scripted_platform.h"
#include "state/app_state.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

TEST(InputPaths, DirectoryAndExtensionOfAChosenPath) {
  struct Case {
    const char* path;
    const char* directory;
    const char* extension;
  };
  // directoryOf keeps everything up to and including the last '/'. extensionOf takes the text
  // after the last '.' anywhere in the path, so "/v.1/clip" gives "1/clip" and a path with no dot
  // comes back whole. Letter case is kept: "CLIP.AVI" gives "AVI".
  for (const Case& c : {Case{"/v/clip.mpg", "/v/", "mpg"}, Case{"/v/my.clip.avi", "/v/", "avi"},
                        Case{"/v.1/clip", "/v.1/", "1/clip"}, Case{"clip.avi", "", "avi"},
                        Case{"clip", "", "clip"}, Case{"/v/CLIP.AVI", "/v/", "AVI"}}) {
    EXPECT_EQ(directoryOf(c.path), c.directory) << c.path;
    EXPECT_EQ(extensionOf(c.path), c.extension) << c.path;
  }
}

TEST(chooseVideo, FillsThePathFieldsAfterItsWarningInBothLanguages) {
  for (int language : {0, 1}) {
    auto app = std::make_unique<AppState>();
    app->options.Language = language;
    ScriptedPlatform platform;
    // The name has two dots, so it also checks that only the last one splits off the extension.
    platform.queueFileAnswer("/clips/my.clip.avi");
    ASSERT_TRUE(chooseVideo(app->options, app->input, platform));
    EXPECT_EQ(app->input.VideoPath, "/clips/my.clip.avi");
    EXPECT_EQ(app->input.WorkDir, "/clips/");
    EXPECT_EQ(app->input.VideoExt, "avi");
    // The only message is the prompt shown before the dialog. It starts with the request and goes
    // on to the warning, which is checked by its opening and by the fragment about rey.txt.
    ASSERT_EQ(platform.messages.size(), 1u);
    const RecordedMessage& m = platform.messages[0];
    EXPECT_EQ(m.title, language ? "Video auswählen" : "choose video file");
    // rfind with position 0 finds a match only at the start, so comparing the result with 0 is a
    // starts-with test.
    EXPECT_EQ(m.text.rfind(language ? "Bitte wählen Sie Ihr Video\n\nWarnung: Zelkova erstellt"
                                    : "Please choose your video file\n\nWarning: Zelkova creates",
                           0),
              0u);
    EXPECT_NE(m.text.find(language ? "rey.txt. Wenn diese" : "rey.txt. If those"),
              std::string::npos);
  }
}

TEST(chooseVideo, TheSecondDialogFollowsEvenForTheSameFile) {
  auto app = std::make_unique<AppState>();
  // With SecondVideoOn set, a second prompt and a second dialog follow. Choosing the same file
  // twice still fills the Second fields.
  app->options.SecondVideoOn = 1;
  ScriptedPlatform platform;
  platform.queueFileAnswer("/a/clip.avi");
  platform.queueFileAnswer("/a/clip.avi");
  ASSERT_TRUE(chooseVideo(app->options, app->input, platform));
  EXPECT_EQ(platform.fileDialogs, 2);
  EXPECT_EQ(app->input.SecondVideoPath, "/a/clip.avi");
  EXPECT_EQ(app->input.SecondWorkDir, "/a/");
  EXPECT_EQ(app->input.SecondVideoExt, "avi");
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[1].text, "Please choose your second video file");
}

// Without a chosen directory there is no WorkDir, so the run must not go on.
TEST(chooseVideo, ACancelledDialogOrAPathWithoutDirectoryIsNoChoice) {
  struct Case {
    int secondVideoOn;
    std::vector<std::string> answers;
  };
  // The three cases are: no answer queued (a cancelled dialog), a bare name with no directory, and
  // a second video turned on with only one answer queued, so the second dialog is cancelled.
  for (const Case& c : {Case{0, {}}, Case{0, {"clip.avi"}}, Case{1, {"/a/clip.avi"}}}) {
    auto app = std::make_unique<AppState>();
    app->options.SecondVideoOn = c.secondVideoOn;
    ScriptedPlatform platform;
    for (const std::string& answer : c.answers) platform.queueFileAnswer(answer);
    EXPECT_FALSE(chooseVideo(app->options, app->input, platform));
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().text,
              "No video file was chosen. The run ends; no file has been changed.");
    EXPECT_TRUE(platform.deletions.empty());
  }
}

TEST(chooseVideo, AnInputUnderTheNameOfAFileTheRunWritesEndsTheRunUntouched) {
  struct Case {
    const char* name;
    bool refused;
  };
  // The names the run writes are refused, but image.png, items.bmp and "my image.bmp" are taken.
  // So it12.bmp is matched as a numbered name, not by its "it" prefix.
  for (const Case& c : {Case{"image.bmp", true}, Case{"result.bmp", true}, Case{"x.txt", true},
                        Case{"it12.bmp", true}, Case{"video.avs", true}, Case{"image.png", false},
                        Case{"items.bmp", false}, Case{"my image.bmp", false}}) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    dir.touch(c.name, "the user's own file");
    auto app = std::make_unique<AppState>();
    ScriptedPlatform platform;
    platform.queueFileAnswer(dir.file(c.name));
    EXPECT_EQ(chooseVideo(app->options, app->input, platform), !c.refused);
    // Refused or not, the user's file keeps its contents.
    EXPECT_EQ(dir.read(c.name), "the user's own file");
    if (!c.refused) continue;
    // There are two messages: the prompt, and then the refusal giving the full path after "would
    // overwrite it:".
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_NE(platform.messages[1].text.find("would overwrite it:\n" + dir.file(c.name)),
              std::string::npos);
    EXPECT_TRUE(platform.deletions.empty());
  }
}

TEST(showTemplateSizeHint, InformsInBothLanguages) {
  auto app = std::make_unique<AppState>();
  ScriptedPlatform platform;
  // The first call runs with the default language and gives the English text. After Language is
  // set to 1, the second call gives the German text.
  showTemplateSizeHint(app->options, platform);
  app->options.Language = 1;
  showTemplateSizeHint(app->options, platform);
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0].title, "hint");
  EXPECT_EQ(platform.messages[0].text, "Template must be at least 21 x 21 pixels!");
  EXPECT_EQ(platform.messages[1].title, "Hinweis");
  EXPECT_EQ(platform.messages[1].text, "Vorlage mindestens 21 x 21 Pixel!");
}

struct OverlayFixture {
  test::TempDir dir;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedPlatform platform;

  // Writes the picture into the fixture's folder and returns its full path, ready to queue as a
  // file answer.
  std::string image(const std::string& name, const cv::Mat& picture) {
    cv::imwrite(dir.file(name), picture);
    return dir.file(name);
  }
  bool blackWarningShown() const {
    for (const RecordedMessage& m : platform.messages)
      if (m.text.rfind("your overlay image is pitch-black", 0) == 0) return true;
    return false;
  }
};

TEST(chooseOverlayImage, MeasuresTheImageAndWarnsOnlyWhenEveryChannelIsZero) {
  cv::Mat oneRed(30, 20, CV_8UC3, cv::Scalar::all(0));
  // Channels are in BGR order, so this is red = 1 in the bottom-right pixel of a 30-row by
  // 20-column image. One nonzero value anywhere is enough to avoid the warning.
  oneRed.at<cv::Vec3b>(29, 19) = {0, 0, 1};
  struct Case {
    const char* name;
    cv::Mat picture;
    bool warned;
  };
  for (const Case& c : {Case{"black.png", cv::Mat(30, 20, CV_8UC3, cv::Scalar::all(0)), true},
                        Case{"grey_black.png", cv::Mat(30, 20, CV_8UC1, cv::Scalar(0)), true},
                        Case{"one_red.png", oneRed, false}}) {
    OverlayFixture f;
    f.platform.queueFileAnswer(f.image(c.name, c.picture));
    ASSERT_TRUE(chooseOverlayImage(f.app->options, f.app->input, f.platform)) << c.name;
    EXPECT_EQ(f.app->input.OverlayImagePath, f.dir.file(c.name));
    // Width comes from the 20 columns and height from the 30 rows, both stored as floats.
    EXPECT_EQ(f.app->input.OverlayImageWidth, 20.0f);
    EXPECT_EQ(f.app->input.OverlayImageHeight, 30.0f);
    EXPECT_EQ(f.blackWarningShown(), c.warned) << c.name;
    // A pitch-black image is still loaded, but it starts hidden.
    EXPECT_EQ(f.app->input.OverlayVisible, c.warned ? 0 : 1);
  }
}

TEST(chooseOverlayImage, AnUnreadableFileIsSaidAndTheDialogComesAgain) {
  OverlayFixture f;
  // notes.png holds text, so reading it as an image fails. The second queued answer then supplies
  // logo.png.
  f.dir.touch("notes.png", "not a picture");
  f.platform.queueFileAnswer(f.dir.file("notes.png"));
  f.platform.queueFileAnswer(f.image("logo.png", cv::Mat(8, 8, CV_8UC3, cv::Scalar(9, 9, 9))));
  ASSERT_TRUE(chooseOverlayImage(f.app->options, f.app->input, f.platform));
  EXPECT_EQ(f.platform.fileDialogs, 2);
  EXPECT_EQ(f.app->input.OverlayImagePath, f.dir.file("logo.png"));
  // The prompt is shown once, before the first dialog. The second message is the complaint naming
  // the unreadable path.
  ASSERT_EQ(f.platform.messages.size(), 2u);
  EXPECT_EQ(f.platform.messages[0].text, "Now choose an overlay image");
  EXPECT_NE(f.platform.messages[1].text.find(f.dir.file("notes.png")), std::string::npos);
}

// Every name a run writes in WorkDir is refused as the overlay there: the
// template files, the matcher's scaled copies, the effects' pictures, the
// numbered frames. A name outside the table, or the same name elsewhere, is
// taken.
TEST(chooseOverlayImage, AnImageUnderTheNameOfAFileTheRunWritesIsRefusedAndTheDialogComesAgain) {
  for (const char* name :
       {"image1.bmp", "image5.bmp", "image13.bmp", "lupe.bmp", "imagex.bmp", "mosaik.bmp",
        "emphasize.bmp", "colorize.bmp", "im7.jpg", "it3.bmp", "result.bmp"}) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    cv::imwrite(dir.file(name), cv::Mat(4, 4, CV_8UC3, cv::Scalar(9, 9, 9)));
    cv::imwrite(dir.file("logo.bmp"), cv::Mat(5, 6, CV_8UC3, cv::Scalar(9, 9, 9)));
    auto app = std::make_unique<AppState>();
    // WorkDir is the folder holding the image, so its name is checked against the names the run
    // writes there.
    app->input.WorkDir = dir.path();
    ScriptedPlatform platform;
    platform.queueFileAnswer(dir.file(name));
    platform.queueFileAnswer(dir.file("logo.bmp"));
    ASSERT_TRUE(chooseOverlayImage(app->options, app->input, platform));
    EXPECT_EQ(platform.fileDialogs, 2);
    EXPECT_EQ(app->input.OverlayImagePath, dir.file("logo.bmp"));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_NE(platform.messages[1].text.find("would overwrite it:\n" + dir.file(name)),
              std::string::npos);
  }
  // These are taken: image13.bmp is refused but image14.bmp is not, a non-digit after "image" is
  // not numbered, and "im" needs a number before ".jpg".
  for (const char* name : {"image14.bmp", "images.bmp", "im.jpg"}) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    cv::imwrite(dir.file(name), cv::Mat(4, 4, CV_8UC3, cv::Scalar(9, 9, 9)));
    auto app = std::make_unique<AppState>();
    app->input.WorkDir = dir.path();
    ScriptedPlatform platform;
    platform.queueFileAnswer(dir.file(name));
    ASSERT_TRUE(chooseOverlayImage(app->options, app->input, platform));
    EXPECT_EQ(app->input.OverlayImagePath, dir.file(name));
  }
}

// The table covers every numbered name the writers make, and the run's plan.
TEST(RunFileNames, EveryNumberedNameAWriterMakesIsInTheTable) {
  auto inTable = [](const std::string& name) {
    // The candidate is placed directly in the WorkDir passed alongside, so only the name decides.
    return inputTakesRunFileName("/clips/" + name, "/clips/");
  };
  // Each index from 0 up to kScaledTemplateCopies - 1 is checked.
  for (int copy = 0; copy < kScaledTemplateCopies; ++copy)
    EXPECT_TRUE(inTable(scaledTemplateFile(copy))) << copy;
  // The numbers cover the first frame, the step from one digit to two, and a five-digit value.
  for (int k : {0, 1, 9, 10, 123, 99999}) {
    EXPECT_TRUE(inTable(numberedFrameFile(k))) << k;
    EXPECT_TRUE(inTable(seriesFrameFile(k))) << k;
  }
  EXPECT_TRUE(inTable("run.toml"));
  // The same name in a folder other than WorkDir is not a run file.
  EXPECT_FALSE(inputTakesRunFileName("/clips/image5.bmp", "/other/"));
}

TEST(chooseOverlayImage, ACancelledDialogLoadsNothing) {
  OverlayFixture f;
  f.app->options.Language = 1;
  // No answer is queued, so the dialog counts as cancelled. Both the prompt and the closing
  // message come in German.
  EXPECT_FALSE(chooseOverlayImage(f.app->options, f.app->input, f.platform));
  EXPECT_TRUE(f.app->input.OverlayImagePath.empty());
  ASSERT_EQ(f.platform.messages.size(), 2u);
  EXPECT_EQ(f.platform.messages[0].title, "Overlay Bild wählen");
  EXPECT_EQ(f.platform.messages[0].text, "Wählen Sie nun ein Overlaybild");
  EXPECT_EQ(f.platform.messages[1].text, "Es wurde kein Overlay Bild gewählt. Der Lauf endet.");
}

}  // namespace
}  // namespace zv
