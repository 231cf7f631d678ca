// The frame loop of the reference-area stabilization on shake clips of known
// offsets: what the stabilized video still shows, the position files, and the
// ways the loop ends.
#include "engine/reference_stabilization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "engine/position_files.h"
#include "engine/run_track.h"
#include "media/position_records.h"
#include "plan/run_plan.h"
#include "platform/scripted_platform.h"
#include "stages/stage_observer.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

struct StabilizationRun {
  test::TempDir dir;
  RunPlan plan;
  RunTrack track;
  ScriptedWindows windows;
  ScriptedPlatform platform;
  std::vector<cv::Point> offsets;

  // The clip, and the state the area selection and the settings stage leave:
  // a 100 x 80 reference area in the middle of frame 0, cut as image1.bmp,
  // and the start values of the settings.
  void prepare(cv::Size size, const std::vector<cv::Point>& clipOffsets, unsigned seed = 17) {
    offsets = clipOffsets;
    const test::Clip clip = test::writeShakeClip(
        dir.file("shake.avi"), offsets, test::landscape(size + cv::Size(128, 128), seed), size);
    ASSERT_FALSE(clip.path.empty());
    plan.mode = kStabilizationReference;
    plan.input.videoPath = clip.path;
    plan.input.workDir = dir.path();
    plan.input.frameWidth = static_cast<float>(size.width);
    plan.input.frameHeight = static_cast<float>(size.height);
    plan.input.frameCount = static_cast<int>(offsets.size());
    plan.input.lastFrameIndex = plan.input.frameCount - 1;
    plan.object.targetPoint = {size.width / 2, size.height / 2};
    plan.object.clicked = {size.width / 2 - 50, size.height / 2 - 40, size.width / 2 + 50,
                           size.height / 2 + 40};
    plan.object.clickedComplete = true;
    plan.reference.horizontalMargin = plan.reference.verticalMargin = 20;
    plan.reference.sampleSpacing = 10;
    plan.reference.searchSpacing = 4;
    plan.reference.driftLimit = 100;
    cv::VideoCapture capture(clip.path);
    cv::Mat first;
    ASSERT_TRUE(capture.read(first));
    const cv::Rect r(plan.object.clicked.left, plan.object.clicked.top, 100, 80);
    ASSERT_TRUE(cv::imwrite(dir.file("image1.bmp"), first(r)));
    windows.setExhaustedKey(-1);  // no key: the loop goes to the end of the clip
  }

  // The engine's steps around the loop: the position files, the loop from
  // the plan's start, the closing record. Returns 0, or -1 when the video
  // cannot be opened. The loop's messages go to the platform's message box.
  int run() {
    createPositionFiles(plan.input.workDir);
    startTrack(plan, track);
    StageObserver observer(windows, platform);
    if (stabilizeByReferenceArea(plan, track, observer).videoUnreadable) return -1;
    appendFinalPositionLines(plan.input.workDir, track);
    return 0;
  }

  std::map<int, int> records(const char* name) const {
    std::map<int, int> r;
    EXPECT_TRUE(readPositionFile(dir.file(name), r)) << name;
    return r;
  }
};

// The offset each stabilized frame still shows (its own offset moved by its
// record), less the average of the 25 frames around it: the shake that is
// left once the slow movement that the stabilization keeps is set aside.
double residualRms(const std::vector<cv::Point>& offsets, const std::map<int, int>& records,
                   bool x) {
  std::vector<double> s;
  for (size_t k = 0; k < offsets.size(); ++k)
    s.push_back((x ? offsets[k].x : offsets[k].y) + records.at(static_cast<int>(k)));
  const int n = static_cast<int>(s.size());
  double sum = 0.0;
  for (int k = 0; k < n; ++k) {
    double mean = 0.0;
    int count = 0;
    for (int j = std::max(0, k - 12); j <= std::min(n - 1, k + 12); ++j, ++count) mean += s[j];
    const double r = s[k] - mean / count;
    sum += r * r;
  }
  return std::sqrt(sum / n);
}

// The records are whole pixels, truncated toward zero: even a perfectly
// measured shake leaves up to a pixel per frame, whose sign follows the sign
// of the shake, so about half a pixel RMS remains; more would mean measured
// motion that is wrong.
TEST(ReferenceStabilization, TheStabilizedShakeClipKeepsOnlyTheTruncationOfItsRecords) {
  struct Case {
    cv::Size size;
    cv::Point2d pan;
    unsigned seed;
  };
  for (const Case& c : {Case{{320, 240}, {0.12, 0.06}, 17}, Case{{320, 240}, {-0.05, 0.1}, 4},
                        Case{{640, 480}, {-0.1, 0.15}, 17}, Case{{640, 480}, {0.15, -0.1}, 4}}) {
    StabilizationRun run;
    run.prepare(c.size, test::shakeOverPan(300, c.pan, 3, c.seed), c.seed);
    ASSERT_EQ(run.run(), 0);
    const std::map<int, int> x = run.records("x.txt"), y = run.records("y.txt");
    ASSERT_EQ(x.size(), 301u) << c.size;  // every frame and the closing record
    ASSERT_EQ(y.size(), 301u) << c.size;
    const double rx = residualRms(run.offsets, x, true);
    const double ry = residualRms(run.offsets, y, false);
    std::cout << c.size << " seed " << c.seed << ": residual shake RMS x " << rx << " px, y " << ry
              << " px\n";
    EXPECT_LE(rx, 0.6) << c.size << " seed " << c.seed;
    EXPECT_LE(ry, 0.6) << c.size << " seed " << c.seed;
    // Without the records the same measure sees the shake itself.
    std::map<int, int> none;
    for (size_t k = 0; k < run.offsets.size(); ++k) none[static_cast<int>(k)] = 0;
    EXPECT_GT(residualRms(run.offsets, none, true), 1.0) << c.size;
    EXPECT_GT(residualRms(run.offsets, none, false), 1.0) << c.size;
  }
}

TEST(ReferenceStabilization, AStillClipGetsARecordOfZeroForEveryFrame) {
  StabilizationRun run;
  run.prepare({320, 240}, std::vector<cv::Point>(300, {0, 0}));
  ASSERT_EQ(run.run(), 0);
  for (const char* name : {"x.txt", "y.txt"}) {
    const std::map<int, int> r = run.records(name);
    ASSERT_EQ(r.size(), 301u) << name;
    for (const auto& [frame, value] : r) EXPECT_EQ(value, 0) << name << " frame " << frame;
  }
  EXPECT_EQ(run.track.offsetsX, std::vector<int>(301, 0));
  EXPECT_EQ(run.track.reportedPoint, run.track.targetPoint);
  EXPECT_EQ(run.windows.showCount("video"), 300);
  EXPECT_FALSE(run.windows.isOpen("video"));
}

// A key ends the loop at once: the frames of the open segment get no record,
// the records written so far stay and the closing record follows them.
TEST(ReferenceStabilization, AKeyEndsTheLoopWithoutTheOpenSegment) {
  StabilizationRun run;
  run.prepare({320, 240}, test::shakeOverPan(60, {0, 0}, 3, 23));
  run.plan.reference.driftLimit = 1;  // unsteady segments close after a few frames
  for (int k = 0; k < 30; ++k) run.windows.idle();
  run.windows.key('q');  // the wait after frame 30 is read: frames 0 to 29 are processed
  ASSERT_EQ(run.run(), 0);
  const std::map<int, int> x = run.records("x.txt");
  const int written = run.track.frameIndex;  // the closing record has this index
  EXPECT_GT(written, 0);
  EXPECT_LT(written, 30);
  ASSERT_EQ(x.size(), static_cast<size_t>(written + 1));
  EXPECT_EQ(x.rbegin()->first, written);
  EXPECT_EQ(x.rbegin()->second, 0);
  EXPECT_EQ(run.windows.showCount("video"), 30);
}

TEST(ReferenceStabilization, EndsBeforeAnyFrameWhenTheVideoOrTheReferenceAreaIsMissing) {
  {
    StabilizationRun run;
    run.prepare({320, 240}, std::vector<cv::Point>(10, {0, 0}));
    run.plan.input.videoPath = run.dir.file("gone.avi");
    EXPECT_EQ(run.run(), -1);
    EXPECT_EQ(run.dir.read("x.txt"), "type int\ndefault 0\n");
  }
  struct Case {
    const char* name;
    int clickRectState;
    bool firstTemplate;
  };
  for (const Case& c :
       {Case{"no corner", 0, true}, Case{"one corner", 1, true}, Case{"no image1.bmp", 2, false}}) {
    StabilizationRun run;
    run.prepare({320, 240}, std::vector<cv::Point>(10, {0, 0}));
    run.plan.object.clickedComplete = c.clickRectState == 2;  // both corners set
    if (!c.firstTemplate) std::remove(run.dir.file("image1.bmp").c_str());
    EXPECT_EQ(run.run(), 0) << c.name;
    EXPECT_EQ(run.windows.showCount("video"), 0) << c.name;
    ASSERT_EQ(run.platform.messages.size(), 1u) << c.name;
    EXPECT_NE(run.platform.messages[0].text.find("No reference area"), std::string::npos);
    EXPECT_EQ(run.track.frameIndex, 0) << c.name;
  }
}

}  // namespace
}  // namespace zv
