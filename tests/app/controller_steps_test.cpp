/*
 * Tests the single steps the controller takes in a run, each called directly on a fresh AppState.
 * The first steps cover the values derived from the frame size, the frame access decision made
 * from the file extension, the per-frame flag lists, the run copies of options, and the predicates
 * that pick set-up stages and outputs for each mode. The later tests follow a run's data path.
 * openInput reads the file named in VideoPath and fills the input and tracking state,
 * prepareFirstFrame then saves frame 0 into WorkDir, and carryOutRun and runSetUpStages go on from
 * there with scripted windows and a scripted platform. Messages are checked through what the
 * scripted platform recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "app/first_frame.h"
#include "app/frame_geometry.h"
#include "app/input_opening.h"
#include "app/run_conditions.h"
#include "app/run_in_windows.h"
#include "app/run_steps.h"
#include "app/set_up_stages.h"
#include "media/deinterlace.h"
#include "media/frame_grabber.h"
#include "platform/scripted_platform.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

TEST(FrameGeometry, DerivedValuesForLandscapePortraitAndSmallFrames) {
  struct Case {
    float w, h;
    SideBox box;
    float scaleX, scaleY, portrait, threeTenths, per850, ninety;
  };
  // Heights scale below 255, widths below 256: 254 rows scale, 255 do not.
  for (const Case& c :
       {Case{640, 480, {312, 328, 232, 248}, 1, 1, 1, 144, 0.5647059f, 576},
        Case{200, 300, {92, 108, 142, 158}, 0.78125f, 1, 0.6666667f, 60, 0.2352941f, 180},
        Case{320, 255, {152, 168, 119, 135}, 1, 1, 1, 76.5f, 0.3f, 288},
        Case{255, 254, {119, 135, 119, 135}, 0.99609375f, 0.9921875f, 1, 76.2f, 0.2988235f, 229.5f},
        Case{161, 121, {72, 88, 52, 68}, 0.62890625f, 0.47265625f, 1, 36.3f, 0.1423529f, 144.9f}}) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    // Traced for 640 x 480, the centre box spans 16 pixels around (320, 240), giving 312 to 328
    // and 232 to 248; three tenths of the short side is 480 * 0.3 = 144, 480 / 850 ≈ 0.5647, and
    // ninety percent of the width is 576.
    const FrameGeometry g = deriveFrameGeometry(c.w, c.h);
    EXPECT_EQ(g.widthInt, static_cast<int>(c.w));
    EXPECT_EQ(g.heightInt, static_cast<int>(c.h));
    // For odd sizes the box edges drop the half: 161 x 121 has its centre at (80.5, 60.5), and the
    // expected left and top are 72 and 52.
    EXPECT_EQ(g.centreBox.left, c.box.left);
    EXPECT_EQ(g.centreBox.right, c.box.right);
    EXPECT_EQ(g.centreBox.top, c.box.top);
    EXPECT_EQ(g.centreBox.bottom, c.box.bottom);
    // Scaled sides are divided by 256, for example 200 / 256 = 0.78125 and 121 / 256 = 0.47265625,
    // while sides of 256 or more stay at 1.
    EXPECT_FLOAT_EQ(g.smallFrameScaleX, c.scaleX);
    EXPECT_FLOAT_EQ(g.smallFrameScaleY, c.scaleY);
    // Only the portrait frame gets an aspect below 1, its width over its height, 200 / 300 ≈
    // 0.667; every frame at least as wide as it is tall stays at 1.
    EXPECT_FLOAT_EQ(g.portraitAspect, c.portrait);
    EXPECT_FLOAT_EQ(g.shortSideThreeTenths, c.threeTenths);
    EXPECT_NEAR(g.shortSidePer850, c.per850, 1e-6);
    EXPECT_FLOAT_EQ(g.widthNinetyPercent, c.ninety);
  }
}

// Frame counts stay as the capture reports them: dividing them would give
// every MPEG-2 clip under 3600 frames no frame at all.
TEST(RunSteps, FrameAccessModeClearsMpeg2ForAviAndWmvOnly) {
  struct Case {
    const char* ext;
    int mpeg2After;
    int lastFrameIndex;
  };
  auto app = std::make_unique<AppState>();
  // The match is case-sensitive. Lower-case avi and wmv clear the MPEG-2 flag and keep
  // LastFrameIndex at 7, while upper-case and other extensions keep the flag and set
  // LastFrameIndex to FrameCount - 1 = 99.
  for (const Case& c : {Case{"avi", 0, 7}, Case{"wmv", 0, 7}, Case{"AVI", 1, 99},
                        Case{"WMV", 1, 99}, Case{"mpg", 1, 99}}) {
    app->input.VideoExt = c.ext;
    // Each field the step reads is reset on every pass, because the same AppState serves all
    // cases.
    app->options.Mpeg2InputOn = 1;
    app->input.FrameCount = 100;
    app->input.SecondFrameCount = 50;
    app->input.LastFrameIndex = 7;
    decideFrameAccessMode(app->options, app->input);
    EXPECT_EQ(app->options.Mpeg2InputOn, c.mpeg2After) << c.ext;
    EXPECT_EQ(app->input.LastFrameIndex, c.lastFrameIndex) << c.ext;
    // FrameCount and SecondFrameCount are left untouched in both branches.
    EXPECT_EQ(app->input.FrameCount, 100);
    EXPECT_EQ(app->input.SecondFrameCount, 50);
  }
}

TEST(RunSteps, EveryPerFrameListGetsOneZeroPerFrame) {
  auto app = std::make_unique<AppState>();
  for (int frames : {0, 3}) {
    app->input.FrameCount = frames;
    // List 40 is filled beforehand to show that old contents are replaced rather than kept or
    // appended to; with 0 frames every list ends up empty.
    app->storage.PerFrameFlags[40] = {1, 1, 1, 1, 1};
    sizePerFrameFlags(app->input, app->storage);
    for (const auto& list : app->storage.PerFrameFlags)
      EXPECT_EQ(list, std::vector<int>(frames, 0));
  }
}

TEST(RunSteps, RunCopiesFollowTheOptions) {
  auto app = std::make_unique<AppState>();
  app->options.SearchLimitOn = 1;
  app->options.SlopeMassOn = 1;
  // Each run copy takes the value its option has at the time of the call.
  takeRunCopies(app->options, app->tracking);
  EXPECT_EQ(app->tracking.SearchLimitRunCopy, 1);
  EXPECT_EQ(app->tracking.SlopeMassRunCopy, 1);
}

TEST(RunConditions, EachModeReachesItsSetUpStageAndOutputs) {
  struct Case {
    const char* name;
    int mode, overlay, emphasize, zoomRotation, mosaic;
    bool skips, colour, templateStage, area, stabilization, tracking, reference, opensScript;
  };
  // clang-format off
  const Case cases[] = {
    {"threshold",             0, 0, 0, 0, 0, false, false, false, true,  false, true,  false, true},
    {"threshold overlay",     0, 1, 0, 0, 0, false, false, true,  false, false, true,  false, true},
    {"threshold mosaic",      0, 0, 0, 0, 1, false, false, false, true,  false, true,  false, false},
    {"template",              2, 0, 0, 0, 0, false, false, true,  false, false, true,  false, true},
    {"template emphasis",     2, 0, 1, 0, 0, false, true,  false, false, false, true,  false, false},
    {"multi-point",           3, 0, 0, 0, 0, false, false, false, true,  false, true,  false, true},
    {"reference area",        4, 0, 0, 0, 0, false, false, false, true,  true,  false, true,  true},
    {"mode 4 zoom, rotation", 4, 0, 0, 1, 0, true,  false, false, true,  true,  false, false, false},
    {"zoom and rotation",     5, 0, 0, 1, 0, false, false, false, true,  true,  false, false, false},
    {"workshop",              6, 0, 0, 0, 0, false, false, false, false, false, false, false, false},
    {"workshop overlay",      6, 1, 0, 0, 0, false, false, true,  false, false, false, false, false},
    {"second colour mode",    7, 0, 0, 0, 0, true,  false, false, true,  false, false, false, false},
  };
  // clang-format on
  auto app = std::make_unique<AppState>();
  // The same AppState is reused, and every option the predicates read is set from the row before
  // they are called.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->options.RunMode = c.mode;
    app->options.OverlayOn = c.overlay;
    app->options.EmphasizeOn = c.emphasize;
    app->options.ZoomRotationOn = c.zoomRotation;
    app->options.MosaicOn = c.mosaic;
    // Two rows skip the set-up stages: mode 4 with zoom and rotation on, and mode 7. Emphasis in
    // mode 2 swaps the template stage for the colour stage and turns off opening the script, as
    // mosaic does in mode 0.
    EXPECT_EQ(skipsSetUpStages(app->options), c.skips);
    EXPECT_EQ(runsColorStage(app->options), c.colour);
    EXPECT_EQ(runsTemplateAndAreaStage(app->options), c.templateStage);
    EXPECT_EQ(runsAreaSelection(app->options), c.area);
    EXPECT_EQ(runsStabilizationStage(app->options), c.stabilization);
    EXPECT_EQ(runsTrackingLoop(app->options), c.tracking);
    EXPECT_EQ(runsReferenceStabilization(app->options), c.reference);
    EXPECT_EQ(opensScriptAtEnd(app->options), c.opensScript);
  }
}

TEST(RunConditions, TemplateSizeHintNeedsTemplateTrackingWithSearchLimitAndZoomSearch) {
  auto app = std::make_unique<AppState>();
  app->options.RunMode = 2;
  app->options.SearchLimitOn = 1;
  app->options.ZoomSearchKind = ZoomSearch::kScale;
  // The hint needs mode 2, the search limit on and scale-only zoom search together; changing any
  // one of them hides it.
  EXPECT_TRUE(showsTemplateSizeHint(app->options));
  app->options.ZoomSearchKind = ZoomSearch::kScaleAndRotation;
  EXPECT_FALSE(showsTemplateSizeHint(app->options));
  app->options.ZoomSearchKind = ZoomSearch::kScale;
  app->options.SearchLimitOn = 0;
  EXPECT_FALSE(showsTemplateSizeHint(app->options));
}

struct InputFixture {
  test::TempDir dir;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedPlatform platform;
  // WorkDir points at the temporary directory, where prepareFirstFrame writes image.bmp and i.bmp.
  InputFixture() { app->input.WorkDir = dir.path(); }
};

TEST(openInput, AVideoGivesItsPropertiesTargetPointAndDerivedValues) {
  InputFixture f;
  // An even width of 162 makes the centre (81, 60) exact, and the clip is written at 29.97 frames
  // per second.
  f.app->input.VideoPath = test::writeNumberedClip(f.dir.file("clip.avi"), 12, {162, 120}, 29.97);
  ASSERT_TRUE(openInput(f.app->options, f.app->input, f.app->tracking, f.platform));
  EXPECT_NEAR(f.app->input.FrameRate, 29.97, 1e-6);
  EXPECT_EQ(f.app->input.FrameCount, 12);
  EXPECT_EQ(f.app->input.FrameWidth, 162.0f);
  EXPECT_EQ(f.app->input.FrameHeight, 120.0f);
  // The target point starts at the frame centre, and the centre box's left edge is 81 - 8 = 73.
  EXPECT_EQ(f.app->tracking.TargetPoint, cv::Point(81, 60));
  EXPECT_NEAR(f.app->input.SecondFrameRate, 29.97, 1e-6);
  EXPECT_EQ(f.app->input.FrameWidthInt, 162);
  EXPECT_EQ(f.app->input.CentreBox.left, 73);
  // LastFrameIndex is FrameCount - 1, here 12 - 1 = 11.
  EXPECT_EQ(f.app->input.LastFrameIndex, 11);
  EXPECT_TRUE(f.platform.messages.empty());
}

TEST(openInput, AStillImageIsOneFrameAtOneFramePerSecond) {
  InputFixture f;
  cv::imwrite(f.dir.file("still.png"), cv::Mat(50, 70, CV_8UC3, cv::Scalar(1, 2, 3)));
  f.app->input.VideoPath = f.dir.file("still.png");
  f.app->options.StillImageInput = 1;
  ASSERT_TRUE(openInput(f.app->options, f.app->input, f.app->tracking, f.platform));
  EXPECT_EQ(f.app->input.FrameCount, 1);
  EXPECT_EQ(f.app->input.FrameRate, 1.0);
  EXPECT_EQ(f.app->input.SecondFrameRate, 1.0);
  EXPECT_EQ(f.app->input.FrameWidth, 70.0f);
  EXPECT_EQ(f.app->input.FrameHeight, 50.0f);
  // A still image leaves the target point at the origin, unlike a video.
  EXPECT_EQ(f.app->tracking.TargetPoint, cv::Point(0, 0));
  EXPECT_EQ(f.app->input.LastFrameIndex, 0);
}

TEST(openInput, AnInputThatCannotBeOpenedIsSaid) {
  struct Case {
    int still, second;
  };
  // The three cases are junk as the video, junk as the still image, and a good video with junk as
  // the second video; each must fail with a single message naming the junk file.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 1}}) {
    InputFixture f;
    f.dir.touch("junk.avi", "no video here");
    const std::string good = test::writeNumberedClip(f.dir.file("clip.avi"), 5);
    f.app->options.StillImageInput = c.still;
    f.app->options.SecondVideoOn = c.second;
    f.app->input.VideoPath = c.second ? good : f.dir.file("junk.avi");
    f.app->input.SecondVideoPath = f.dir.file("junk.avi");
    EXPECT_FALSE(openInput(f.app->options, f.app->input, f.app->tracking, f.platform));
    ASSERT_EQ(f.platform.messages.size(), 1u);
    EXPECT_NE(f.platform.messages[0].text.find(f.dir.file("junk.avi")), std::string::npos);
    // The wording follows StillImageInput alone, so the failing second video is reported as a
    // video that cannot be opened.
    EXPECT_NE(f.platform.messages[0].text.find(c.still ? "image cannot be opened"
                                                       : "video cannot be opened"),
              std::string::npos);
  }
}

TEST(prepareFirstFrame, SavesFrameZeroAsImageBmpWithTheFieldRule) {
  for (int deinterlace : {0, 1}) {
    InputFixture f;
    f.app->input.VideoPath = test::writeNumberedClip(f.dir.file("clip.avi"), 6, {160, 120});
    f.app->options.Deinterlace = deinterlace;
    f.app->options.FieldOrder = FieldOrder::kBottomFirst;
    // openInput must come first, because it fills the input state that prepareFirstFrame reads.
    ASSERT_TRUE(openInput(f.app->options, f.app->input, f.app->tracking, f.platform));
    ASSERT_EQ(prepareFirstFrame(f.app->options, f.app->input, f.platform), FirstFrame::kReady);
    cv::VideoCapture capture(f.app->input.VideoPath);
    cv::Mat frame0;
    capture.read(frame0);
    // The expected image is frame 0 read straight from the clip, put through the same field rule
    // when deinterlacing is on.
    if (deinterlace) frame0 = deinterlaceFrame(frame0, FieldOrder::kBottomFirst);
    const cv::Mat saved = cv::imread(f.dir.file("image.bmp"));
    ASSERT_FALSE(saved.empty());
    // A NORM_INF of 0 means that no channel of any pixel differs.
    EXPECT_EQ(cv::norm(saved, frame0, cv::NORM_INF), 0) << "deinterlace " << deinterlace;
    // After this step the frame grabber's record shows frame 0 as grabbed and cached.
    EXPECT_EQ(grabberRecord(f.app->input.GrabberRecords, kGrabberFrame).CachedFrameIndex, 0);
    EXPECT_EQ(grabberRecord(f.app->input.GrabberRecords, kGrabberFrame).HasGrabbed, 1);
    EXPECT_TRUE(f.dir.exists("i.bmp"));
  }
}

// The reference-area stabilization (mode 4 without zoom and rotation
// detection) says it is deprecated before its loop, also when the video then
// cannot be opened; the stabilization with zoom and rotation says nothing.
TEST(carryOutRun, TheReferenceAreaStabilizationIsAnnouncedAsDeprecated) {
  struct Case {
    int language, zoomRotation;
    bool videoThere;
    int exitCode;
    const char* title;
    const char* text;
  };
  // The German case has no clip file, so the deprecation hint still comes first and the run then
  // ends with -1 and the capture message on standard output.
  const Case cases[] = {
      {0, 0, true, 0, "Hint",
       "This stabilization method is deprecated. Use 'detect zoom & rotation' instead."},
      {1, 0, false, -1, "Hinweis",
       "Diese Stabilisierungsmethode ist veraltet. Verwenden Sie stattdessen 'Drehung und Zoom "
       "erkennen'."},
      {0, 1, true, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << ", zoom and rotation "
                                    << c.zoomRotation << ", video " << c.videoThere);
    InputFixture f;
    f.app->input.VideoPath = f.dir.file("clip.avi");
    if (c.videoThere) test::writeNumberedClip(f.app->input.VideoPath, 5);
    f.app->options.RunMode = 4;
    f.app->options.ZoomRotationOn = c.zoomRotation;
    // Language 1 selects the German title and text.
    f.app->options.Language = c.language;
    ScriptedWindows windows;
    testing::internal::CaptureStdout();
    EXPECT_EQ(carryOutRun(*f.app, windows, f.platform), c.exitCode);
    const std::string console = testing::internal::GetCapturedStdout();
    // The capture message appears exactly when the run ends with -1.
    EXPECT_EQ(console.find("Could not initialize capturing...") != std::string::npos,
              c.exitCode == -1);
    // With zoom and rotation detection on, no message is said at all.
    if (!c.title) {
      EXPECT_TRUE(f.platform.messages.empty());
      continue;
    }
    ASSERT_FALSE(f.platform.messages.empty());
    EXPECT_EQ(f.platform.messages[0].title, c.title);
    EXPECT_EQ(f.platform.messages[0].text, c.text);
  }
}

// The template size hint comes before the overlay dialog; a cancelled overlay
// dialog ends the set-up before any stage opens a window.
TEST(runSetUpStages, HintThenOverlayAndACancelledOverlayReachesNoStage) {
  for (ZoomSearch zoom : {ZoomSearch::kScale, ZoomSearch::kScaleAndRotation}) {
    SCOPED_TRACE(testing::Message() << "zoom search " << static_cast<int>(zoom));
    InputFixture f;
    f.app->options.RunMode = 2;
    f.app->options.SearchLimitOn = 1;
    f.app->options.ZoomSearchKind = zoom;
    f.app->options.OverlayOn = 1;
    f.app->options.EmphasizeOn = 1;  // the colour stage would follow the overlay
    ScriptedWindows windows;
    // The result is false here because the overlay dialog, with no answer queued, comes back
    // without a file.
    EXPECT_FALSE(runSetUpStages(*f.app, windows, f.platform));
    std::vector<std::string> texts;
    for (const RecordedMessage& m : f.platform.messages) texts.push_back(m.text);
    std::vector<std::string> expected{"Now choose an overlay image",
                                      "No overlay image was chosen. The run ends."};
    // Only scale-only zoom search puts the template size hint first, matching
    // showsTemplateSizeHint.
    if (zoom == ZoomSearch::kScale)
      expected.insert(expected.begin(), "Template must be at least 21 x 21 pixels!");
    EXPECT_EQ(texts, expected);
    // An empty list of window calls shows that no stage was reached.
    EXPECT_TRUE(windows.calls().empty());
  }
}

}  // namespace
}  // namespace zv
