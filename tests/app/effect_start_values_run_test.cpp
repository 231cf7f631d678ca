// Every object effect of template tracking, turned on from the start screen
// and run with the start values of its panels (no panel touched): the effect
// video shows the object changed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <opencv2/videoio.hpp>

#include "app/controller.h"
#include "platform/scripted_platform.h"
#include "support/scripted_run.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

using test::StartChoice;

// With 20 frames, the checked frames below are 0, 5, 10 and 15.
constexpr int kFrames = 20;
// Edge length in pixels of the square object, used both for the set-up clicks and for the compared
// region.
constexpr int kSide = 40;

// Each case is an option picked on the start screen and the video its effect writes. Both
// magnifiers write magnify.avi.
struct EffectCase {
  const char* name;
  StartChoice option;
  const char* video;
};

TEST(EffectStartValuesRun, EveryObjectEffectChangesTheObjectWithItsStartValues) {
  const EffectCase cases[] = {
      {"mosaic", StartChoice::kMosaic, "mosaik.avi"},
      {"rectangular magnifier", StartChoice::kRectangleMagnifier, "magnify.avi"},
      {"binocular magnifier", StartChoice::kBinocularMagnifier, "magnify.avi"},
      {"emphasize", StartChoice::kEmphasize, "emphasize.avi"},
      {"colorize", StartChoice::kColorize, "colorize.avi"},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::ProgramFolder appDir;
    test::TempDir videoDir;
    test::ClipSpec spec;
    spec.frames = kFrames;
    spec.objectSize = kSide;
    spec.textureCell = 12;
    spec.objectTextureCell = 24;
    // The object moves 3 pixels right per frame, from (100, 120) at frame 0 to (157, 120) at frame
    // 19.
    spec.centre = [](int k) { return cv::Point2d(100 + 3 * k, 120); };
    const test::Clip clip = test::writeSyntheticClip(videoDir.file("walk.avi"), spec);
    ASSERT_FALSE(clip.path.empty());
    auto app = std::make_unique<AppState>();
    ScriptedWindows windows;
    ScriptedPlatform platform;
    // The effect option is picked after template tracking and before start.
    test::choose(windows, {StartChoice::kTemplateTracking, c.option, StartChoice::kStart});
    platform.queueFileAnswer(clip.path);
    // These are the corners of the object in frame 0, (80, 100) and (120, 140).
    windows.click("video", 100 - kSide / 2, 120 - kSide / 2);
    windows.click("video", 100 + kSide / 2, 120 + kSide / 2);
    windows.key(' ');
    windows.setExhaustedKey(-1);  // the run goes to the end of the clip
    ASSERT_EQ(runController(*app, windows, platform), 0);

    const std::vector<cv::Mat> frames = test::readVideo(videoDir.file(c.video));
    // The effect video must hold exactly one frame for each input frame.
    ASSERT_EQ(static_cast<int>(frames.size()), kFrames);
    cv::VideoCapture input(clip.path);
    cv::Mat frame;
    for (int k = 0; k < kFrames && input.read(frame); ++k) {
      if (k % 5 != 0) continue;
      // The region is the object's square in frame k, centred on its rounded path point. For k = 5
      // the centre is (115, 120), giving a 40 x 40 square from (95, 100).
      const cv::Rect object(cv::Point(clip.centres[k]) - cv::Point(kSide / 2, kSide / 2),
                            cv::Size(kSide, kSide));
      // A mean difference above 8 between the effect frame and the input inside that square counts
      // as the object having been changed.
      EXPECT_GT(test::meanDifference(frames[k](object), frame(object)), 8.0)
          << "frame " << k << ": the object looks as in the input";
    }
  }
}

}  // namespace
}  // namespace zv
