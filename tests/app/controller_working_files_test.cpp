/*
 * Tests how a run's working files are removed and opened in the work directory. claimRunFiles
 * writes names into the folder's manifest, and a user's file named like a working file but never
 * claimed survives every removal shown here. prepareWorkDir clears old leftovers and asks the user
 * before the run writes over an unclaimed file. removeRunFiles and finalCleanUp spare the chosen
 * inputs, and finalCleanUp also opens the results the options call for and resets panel bitmaps in
 * AppDir. Each test works in temporary directories of its own, so no built panel bitmap or user
 * folder is touched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <set>

#include "app/panel_bitmap_resets.h"
#include "app/working_files.h"
#include "engine/run_files.h"
#include "media/run_folder.h"
#include "platform/scripted_platform.h"
#include "stages/plan_from_app.h"
#include "state/app_state.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  // Unlike the run tests, this listing keeps the manifest, so a test can show when the manifest is
  // written.
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// Files a run of the program wrote: claimed in the folder's manifest, then
// written.
void runWrote(const test::TempDir& dir, const std::set<std::string>& names) {
  // The names are claimed before the files exist, the same order a run follows before writing
  // them.
  ASSERT_TRUE(claimRunFiles(dir.path(), std::vector<std::string>(names.begin(), names.end())));
  for (const auto& name : names) dir.touch(name);
}

// The files of the user's that the old broad patterns took: the same names
// as working files, written by the user, not by a run.
const std::set<std::string> kUsersFiles{
    "icon.bmp", "invoice_scan.bmp", "image_of_mum.jpg", "img_0001.jpg", "tmp_scan.bmp",
    "im0.jpg",  "image2.bmp",       "imagex.bmp",       "lupe.bmp",     "chunk7.avi"};

TEST(prepareWorkDir, RemovesTheLeftoversOfARunAndNothingOfTheUsers) {
  test::TempDir dir;
  const std::set<std::string> removed{
      "tmp1.bmp",   "result_zv.avi", "chunk3.avi", "colorize.avi", "colorize2.avi", "colorize.bmp",
      "chocol.bmp", "chocol1.bmp",   "image.bmp",  "it3.bmp",      "im5.jpg",       "i.bmp"};
  // Results an earlier run wrote are claimed too, yet preparing the work directory keeps them.
  const std::set<std::string> runResults{"x.txt", "video.avs", "mosaik.bmp"};
  runWrote(dir, removed);
  runWrote(dir, runResults);
  for (const auto& name : kUsersFiles) dir.touch(name);
  // A directory with a .bmp name is left in place.
  fs::create_directory(dir.file("inbox.bmp"));
  auto app = std::make_unique<AppState>();
  app->input.WorkDir = dir.path();
  ScriptedPlatform platform;
  // planFromApp derives the run's plan from the default options, and prepareWorkDir returns true
  // when the run may go on.
  EXPECT_TRUE(prepareWorkDir(app->options, app->input, planFromApp(*app), platform));
  std::set<std::string> expected = runResults;
  expected.insert(kUsersFiles.begin(), kUsersFiles.end());
  expected.insert({"inbox.bmp", kManifestFile});
  EXPECT_EQ(filesIn(dir.path()), expected);
  EXPECT_TRUE(platform.choices.empty()) << "none of the user's files is in the run's way";
}

// A file of the user's under a name the run writes: the user is told and
// may cancel; nothing is claimed or touched then.
TEST(prepareWorkDir, AFileOfTheUsersWhereTheRunWritesIsNamedAndMayBeKept) {
  // The replies 0, -1 and 1 are scripted in turn, and only 1 lets the run go on.
  for (const int answer : {0, -1, 1}) {
    test::TempDir dir;
    dir.touch("mosaik.bmp");
    dir.touch("x.txt");
    auto app = std::make_unique<AppState>();
    app->input.WorkDir = dir.path();
    app->options.RunMode = kTemplateTracking;
    // Template tracking with mosaic writes both x.txt and mosaik.bmp, the two names the user
    // already has files under.
    app->options.MosaicOn = 1;
    ScriptedPlatform platform;
    platform.queueChoice(answer);
    EXPECT_EQ(prepareWorkDir(app->options, app->input, planFromApp(*app), platform), answer == 1)
        << answer;
    ASSERT_EQ(platform.choices.size(), 1u);
    // Both clashing names appear in one prompt, in this order, which is not alphabetical.
    EXPECT_NE(platform.choices.back().prompt.find("x.txt, mosaik.bmp"), std::string::npos)
        << platform.choices.back().prompt;
    // The manifest is written only when the user lets the run go on, so a cancelled prompt claims
    // nothing.
    EXPECT_EQ(fs::exists(dir.file(kManifestFile)), answer == 1);
  }
}

// A still image, an overlay or a second video can carry a name that the
// working-file patterns match; the run never deletes its own inputs.
TEST(WorkingFiles, TheChosenInputsSurviveEveryDeletion) {
  test::TempDir dir;
  runWrote(dir, {"img_01.jpg", "ilogo.bmp", "colorize.avi", "aud.avi", "im7.jpg", "i.bmp",
                 "colorize2.avi"});
  auto app = std::make_unique<AppState>();
  app->input.WorkDir = dir.path();
  app->input.VideoPath = dir.file("img_01.jpg");
  app->input.OverlayImagePath = dir.file("ilogo.bmp");
  app->input.SecondVideoPath = dir.file("colorize.avi");
  ScriptedPlatform platform;
  // Each input was claimed like a working file, yet the list of paths to spare keeps it.
  removeRunFiles(app->input.WorkDir, kLeftoverPatterns,
                 {app->input.VideoPath, app->input.OverlayImagePath, app->input.SecondVideoPath});
  // i.bmp, im7.jpg and colorize2.avi are removed, while aud.avi is not removed at this step.
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"img_01.jpg", "ilogo.bmp", "colorize.avi",
                                                        "aud.avi", kManifestFile}));
  // Switching the second video to aud.avi makes that temporary an input, so the final clean-up
  // must spare it while still removing the rewritten i.bmp.
  app->input.SecondVideoPath = dir.file("aud.avi");
  runWrote(dir, {"i.bmp"});
  finalCleanUp(app->options, app->input, app->storage, platform, RunCompletion::Complete);
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"img_01.jpg", "ilogo.bmp", "colorize.avi",
                                                        "aud.avi", kManifestFile}));
}

// The files a run can leave in WorkDir.
const std::set<std::string> kRunFiles{
    "i.bmp",    "i2.bmp",     "it0.bmp",       "chunk1.avi",   "im0.jpg",
    "tmp0.bmp", "aud.avi",    "avialt.bmp",    "avialt2.bmp",  "mosaik.bmp",
    "lupe.bmp", "imagex.bmp", "emphasize.bmp", "colorize.bmp", "video.avs",
    "x.txt",    "result.bmp", "thresh.avi",    "clip.avi",     "result_zv.avi"};
// i*.bmp takes imagex.bmp along with the grabbed frames.
const std::set<std::string> kTemporaries{"i.bmp",      "i2.bmp",  "it0.bmp",  "imagex.bmp",
                                         "chunk1.avi", "im0.jpg", "tmp0.bmp", "aud.avi"};

struct CleanUpCase {
  const char* name;
  // Applied on top of startOptions to set the case's own options.
  std::function<void(AppState&)> options;
  std::set<std::string> alsoRemoved;  // asked for by name, besides the temporaries
  std::vector<std::string> opened;
  // Early marks a run that ended before finishing; such a run opens nothing, even with a result
  // video on a still image.
  RunCompletion end = RunCompletion::Complete;
};

// The options a clean-up reads, at their start values.
void startOptions(AppState& a) {
  // One AppState serves every case, so each option a clean-up reads is reset here before the case
  // applies its own.
  a.options.RunMode = 0;
  a.options.ZoomRotationOn = a.options.UseAviFileWriter = a.options.MosaicOn = 0;
  a.options.MagnifyMode = kMagnifyOff;
  a.options.FixedTemplateOn = 0;
  a.options.ResultVideoOn = a.options.EmphasizeOn = a.options.ColorizeOn =
      a.options.StillImageInput = 0;
  // Opening the script starts on, so one case turns it off to show that template-free mode 0 then
  // opens nothing.
  a.options.OpenScriptAtEnd = 1;
}

TEST(finalCleanUp, RemovesAndOpensWhatTheRunLeavesForItsOptions) {
  // clang-format off
  const std::vector<CleanUpCase> cases{
      {"template tracking", [](AppState& a) { a.options.RunMode = 2; }, {}, {"result_zv.avi"}},
      {"script not opened", [](AppState& a) { a.options.OpenScriptAtEnd = 0; }, {}, {}},
      {"zoom and rotation", [](AppState& a) { a.options.RunMode = 5; a.options.ZoomRotationOn = 1; },
       {"avialt.bmp", "avialt2.bmp"}, {"result_zv.avi"}},
      {"zoom and rotation, AVI writer",
       [](AppState& a) { a.options.RunMode = 5; a.options.ZoomRotationOn = 1; a.options.UseAviFileWriter = 1; }, {},
       {"result_zv.avi"}},
      {"mosaic", [](AppState& a) { a.options.MosaicOn = 1; }, {"mosaik.bmp"}, {}},
      {"magnifier, fixed template", [](AppState& a) { a.options.MagnifyMode = kMagnifyRect; a.options.FixedTemplateOn = 1; },
       {"lupe.bmp", "imagex.bmp"}, {}},
      {"result video", [](AppState& a) { a.options.ResultVideoOn = 1; }, {}, {"result_zv.avi", "thresh.avi"}},
      {"emphasis", [](AppState& a) { a.options.RunMode = 2; a.options.EmphasizeOn = 1; }, {"emphasize.bmp"}, {}},
      {"colorize", [](AppState& a) { a.options.RunMode = 2; a.options.ColorizeOn = 1; }, {"colorize.bmp"}, {}},
      {"workshop on a video", [](AppState& a) { a.options.RunMode = 6; }, {"colorize.bmp"}, {}},
      {"workshop on a still image", [](AppState& a) { a.options.RunMode = 6; a.options.StillImageInput = 1; }, {},
       {"result.bmp"}},
      {"second colour mode", [](AppState& a) { a.options.RunMode = 7; }, {"colorize.bmp"}, {}},
      {"second colour mode, still image",
       [](AppState& a) { a.options.RunMode = 7; a.options.StillImageInput = 1; }, {}, {"result.bmp"}},
      {"early end opens nothing", [](AppState& a) { a.options.ResultVideoOn = 1; a.options.StillImageInput = 1; },
       {}, {}, RunCompletion::Early},
  };
  // clang-format on
  auto app = std::make_unique<AppState>();
  for (const CleanUpCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    runWrote(dir, kRunFiles);
    std::set<std::string> usersFiles;  // those of other names than the run's
    for (const auto& name : kUsersFiles)
      if (!kRunFiles.count(name)) usersFiles.insert(name);
    for (const auto& name : usersFiles) dir.touch(name);
    app->input.WorkDir = dir.path();
    startOptions(*app);
    // The case's options go on top of the freshly reset ones.
    c.options(*app);
    ScriptedPlatform platform;
    finalCleanUp(app->options, app->input, app->storage, platform, c.end);
    std::set<std::string> expected = usersFiles;
    expected.insert(kManifestFile);
    for (const auto& name : kRunFiles)
      if (!kTemporaries.count(name) && !c.alsoRemoved.count(name)) expected.insert(name);
    EXPECT_EQ(filesIn(dir.path()), expected);
    std::vector<std::string> opened;
    for (const auto& name : c.opened) opened.push_back(dir.file(name));
    // Opened paths are compared in order as full paths in the work directory; a result video opens
    // result_zv.avi and then thresh.avi.
    EXPECT_EQ(platform.opened, opened);
  }
}

TEST(finalCleanUp, ARunWithoutItsFinishedVideoOpensNeitherItNorTheScript) {
  test::TempDir dir;
  // Only the script exists, and result_zv.avi, which template tracking would open, is missing.
  dir.touch("video.avs");
  auto app = std::make_unique<AppState>();
  app->input.WorkDir = dir.path();
  app->options.RunMode = kTemplateTracking;
  ScriptedPlatform platform;
  finalCleanUp(app->options, app->input, app->storage, platform, RunCompletion::Complete);
  // With the finished video absent, not even the existing script is opened.
  EXPECT_TRUE(platform.opened.empty());
}

TEST(finalCleanUp, WithoutAWorkDirNothingIsAddressed) {
  auto app = std::make_unique<AppState>();
  // WorkDir is left empty, so even with a result video asked for, no path is deleted or opened.
  app->options.ResultVideoOn = 1;
  ScriptedPlatform platform;
  finalCleanUp(app->options, app->input, app->storage, platform, RunCompletion::Complete);
  EXPECT_TRUE(platform.deletions.empty());
  EXPECT_TRUE(platform.opened.empty());
}

// AppDir with its own panel bitmaps, so the tests never touch the built ones.
struct PanelFixture {
  test::TempDir appDir;
  test::TempDir workDir;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();

  explicit PanelFixture(int language = 0) {
    fs::create_directory(appDir.file("images"));
    app->input.AppDir = appDir.path();
    app->input.WorkDir = workDir.path();
    app->options.Language = language;
    // Panel paths are rebuilt after AppDir and Language are set, since both go into them; language
    // 1 gives names with a leading d, such as dcolor3.bmp.
    rebuildPanelImagePaths(app->input, app->options.Language);
  }
  void put(int panel, const cv::Mat& image) {
    // Writes to the path the rebuild gave this panel, inside the fixture's own AppDir.
    cv::imwrite(app->input.PanelImagePaths[panel], image);
  }
  cv::Mat get(int panel) const { return cv::imread(app->input.PanelImagePaths[panel]); }
};

TEST(finalCleanUp, SecondColorModeBlanksTheWorkingAreaOfTheColorPanel) {
  for (int language : {0, 1}) {
    PanelFixture f(language);
    f.put(kPanelColor3, cv::Mat(500, 700, CV_8UC3, cv::Scalar(10, 20, 30)));
    // Mode 7's clean-up blanks the colour panel in whichever language's bitmap the paths name.
    f.app->options.RunMode = 7;
    ScriptedPlatform platform;
    finalCleanUp(f.app->options, f.app->input, f.app->storage, platform, RunCompletion::Complete);
    EXPECT_NE(
        f.app->input.PanelImagePaths[kPanelColor3].find(language ? "/dcolor3.bmp" : "/color3.bmp"),
        std::string::npos);
    const cv::Mat panel = f.get(kPanelColor3);
    const cv::Vec3b grey(180, 180, 180), before(10, 20, 30);
    // The blanked area runs from (274, 6) to (478, 688) inclusive; the pixel just outside each
    // edge keeps the fill.
    EXPECT_EQ(panel.at<cv::Vec3b>(274, 6), grey);
    EXPECT_EQ(panel.at<cv::Vec3b>(478, 688), grey);
    EXPECT_EQ(panel.at<cv::Vec3b>(273, 6), before);
    EXPECT_EQ(panel.at<cv::Vec3b>(274, 5), before);
    EXPECT_EQ(panel.at<cv::Vec3b>(479, 688), before);
    EXPECT_EQ(panel.at<cv::Vec3b>(478, 689), before);
  }
}

TEST(finalCleanUp, MarkedFramesPutTheCleanFramesPanelBack) {
  for (int marked : {0, 1}) {
    PanelFixture f;
    f.put(kPanelFrameTmp, cv::Mat(20, 600, CV_8UC3, cv::Scalar(200, 200, 200)));
    f.put(kPanelFrame, cv::Mat(20, 600, CV_8UC3, cv::Scalar(130, 130, 242)));
    // With the middle flag of list 0 set, the frames panel is replaced by the clean copy, so its
    // first channel reads 200; with no flag set it keeps 130.
    f.app->storage.PerFrameFlags[0] = {0, marked, 0};
    ScriptedPlatform platform;
    finalCleanUp(f.app->options, f.app->input, f.app->storage, platform, RunCompletion::Complete);
    EXPECT_EQ(f.get(kPanelFrame).at<cv::Vec3b>(5, 5)[0], marked ? 200 : 130);
  }
}

TEST(PanelBitmapResets, TheFramesPanelStartsCleanAndASmallColorPanelIsBlankedWhereItReaches) {
  PanelFixture f(1);
  f.put(kPanelFrameTmp, cv::Mat(20, 600, CV_8UC3, cv::Scalar(200, 200, 200)));
  // The clean panel is copied over both the frames panel and its second temporary copy.
  resetFramesPanelBitmaps(f.app->input);
  for (int panel : {kPanelFrame, kPanelFrameTmp2})
    EXPECT_EQ(cv::norm(f.get(panel), f.get(kPanelFrameTmp), cv::NORM_INF), 0) << panel;
  // Under language 1 the second copy is named dframe_tmp2.bmp.
  EXPECT_TRUE(fs::exists(f.appDir.file("images/dframe_tmp2.bmp")));
  cv::Mat small(300, 100, CV_8UC3, cv::Scalar::all(0));
  // On an image smaller than the panel, the blanking is cut to the image's size: the last pixel
  // (299, 99) turns grey while row 273 stays black.
  blankColorPanelArea(small);
  EXPECT_EQ(small.at<cv::Vec3b>(299, 99), cv::Vec3b(180, 180, 180));
  EXPECT_EQ(small.at<cv::Vec3b>(273, 99), cv::Vec3b(0, 0, 0));
}

}  // namespace
}  // namespace zv
