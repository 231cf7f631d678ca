/*
 * Tests the frames window: the frame slider and the frame filter selector (their column formulas,
 * clicks and drags), marking and unmarking frame ranges in per-frame flag lists, and drawing the
 * marked runs and knobs. The fixture builds the hit maps, sets the last frame index to 99 and
 * gives every per-frame flag list 100 zeroed entries, one per frame 0..99. Events reach
 * onFramesMouse with a context built on the same AppState and a ScriptedPlatform that records each
 * sound played. markRange takes the range start and end from CurrentFrame at the moment of each
 * click, then presses an action button, so each marking produces three sounds.
 */
#include "panels/frames_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "panels/hit_maps.h"
#include "platform/scripted_platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {
namespace {

class FramesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buildHitMaps(panelRecords(*app));
    app->input.LastFrameIndex = 99;
    // The lists are sized to LastFrameIndex + 1 so that every frame index reachable from the
    // slider is a valid index; marked() scans exactly these 100 entries.
    for (auto& list : app->storage.PerFrameFlags) list.assign(100, 0);
  }
  void event(int e, int x, int y, int flags = 0) { onFramesMouse(e, x, y, flags, &context); }
  void click(int x, int y) {
    event(kLeftDown, x, y, kFlagLeftButton);
    event(kLeftUp, x, y);
  }
  // Action ids 5 and 6 sit at x 70 and the others at x 110, with odd ids on the upper row (y 26)
  // and even ids on the lower row (y 40), matching the FramesMap ids checked in the hit map tests.
  void markRange(int start, int end, int id) {
    app->tracking.CurrentFrame = start;
    click(20, 30);  // range start
    app->tracking.CurrentFrame = end;
    click(44, 30);  // range end
    click(id == 5 || id == 6 ? 70 : 110, id % 2 == 1 ? 26 : 40);
  }
  // Returns the frame indices whose flag is nonzero in the given list, in ascending order.
  std::vector<int> marked(int list) const {
    std::vector<int> frames;
    for (int f = 0; f < 100; ++f)
      if (app->storage.PerFrameFlags[list][f]) frames.push_back(f);
    return frames;
  }

  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedPlatform platform;
  PanelContext context{panelRecords(*app), &platform};
};

// The frame track spans columns 48..560, 512 pixels. Example: column 304 gives 256 * 99 / 512 =
// 49.5, truncated to 49, and frame 49 maps back to 48 + 49 * 512 / 99 = 301, not 304, because both
// directions truncate. A last index of 0 must still yield column 48 rather than divide by zero.
TEST(FramesWindowFormulas, KnobsAndClicks) {
  EXPECT_EQ(frameFromColumn(48, 99), 0);
  EXPECT_EQ(frameFromColumn(304, 99), 49);
  EXPECT_EQ(frameFromColumn(560, 99), 99);
  EXPECT_EQ(frameKnobColumn(99, 99), 560);
  EXPECT_EQ(frameKnobColumn(49, 99), 301);
  EXPECT_EQ(frameKnobColumn(0, 0), 48) << "a one-frame video";
  EXPECT_EQ(filterFromColumn(200), 0);
  EXPECT_EQ(filterFromColumn(299), 39);
  EXPECT_EQ(filterKnobColumn(39), 296);
}

// 578 lies on the frame minus button and 600 on the plus button; 146 at y 40 and 27 are the
// selector's plus and minus. Steps stop at 99 and 39 without wrapping.
TEST_F(FramesWindowTest, SlidersStepAndStopAtTheirEnds) {
  click(304, 9);
  EXPECT_EQ(app->tracking.CurrentFrame, 49);
  click(578, 9);
  EXPECT_EQ(app->tracking.CurrentFrame, 48);
  app->tracking.CurrentFrame = 99;
  click(600, 9);
  EXPECT_EQ(app->tracking.CurrentFrame, 99);
  click(299, 38);
  EXPECT_EQ(app->tracking.FrameFilter, 39);
  click(146, 40);  // plus
  EXPECT_EQ(app->tracking.FrameFilter, 39);
  click(146, 27);  // minus
  EXPECT_EQ(app->tracking.FrameFilter, 38);
  EXPECT_TRUE(platform.sounds.empty()) << "the sliders are silent";
}

// A move with the left button held over the track starts drag state 1. From then on only the
// column matters, columns past the track leave the value alone, and after release a move without
// the button changes nothing.
TEST_F(FramesWindowTest, DraggingTheFrameKnobFollowsTheColumnUntilRelease) {
  event(kMouseMove, 100, 9, kFlagLeftButton);
  EXPECT_EQ(app->interaction.DragState, 1);
  event(kMouseMove, 304, 40, kFlagLeftButton);  // off the row, still on the track's columns
  EXPECT_EQ(app->tracking.CurrentFrame, 49);
  event(kMouseMove, 650, 9, kFlagLeftButton);  // past the track: the value stays
  EXPECT_EQ(app->tracking.CurrentFrame, 49);
  event(kLeftUp, 650, 9);
  EXPECT_EQ(app->interaction.DragState, 0);
  event(kMouseMove, 200, 9, 0);
  EXPECT_EQ(app->tracking.CurrentFrame, 49);
}

// Marking 30..20 marks the same frames as 20..30. FramesMarked stays 1 while any frame of list 0
// is still marked and drops to 0 once all are unmarked. Every range click plays SystemAsterisk,
// and each mark or unmark plays SystemDefault.
TEST_F(FramesWindowTest, RangesAreMarkedInEitherOrderAndUnmarkedInParts) {
  markRange(30, 20, 5);
  EXPECT_EQ(marked(0), (std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
  EXPECT_EQ(app->tracking.FramesMarked, 1);
  markRange(25, 30, 6);
  EXPECT_EQ(marked(0), (std::vector<int>{20, 21, 22, 23, 24}));
  EXPECT_EQ(app->tracking.FramesMarked, 1);
  markRange(20, 24, 6);
  EXPECT_TRUE(marked(0).empty());
  EXPECT_EQ(app->tracking.FramesMarked, 0);
  markRange(7, 7, 5);
  EXPECT_EQ(marked(0), (std::vector<int>{7}));
  EXPECT_EQ(platform.sounds,
            (std::vector<std::string>{"SystemAsterisk", "SystemAsterisk", "SystemDefault",
                                      "SystemAsterisk", "SystemAsterisk", "SystemDefault",
                                      "SystemAsterisk", "SystemAsterisk", "SystemDefault",
                                      "SystemAsterisk", "SystemAsterisk", "SystemDefault"}));
}

// Containers whose sliders reach one index past the frame count: the lists
// hold FrameCount entries, and the range stops at their end.
TEST_F(FramesWindowTest, ARangeUpToTheIndexPastTheLastFrameStopsAtTheLists) {
  // The slider now reaches index 100, one past the 100-entry lists. The range is cut at the lists'
  // end and the lists are not grown.
  app->input.LastFrameIndex = 100;
  markRange(98, 100, 5);
  EXPECT_EQ(marked(0), (std::vector<int>{98, 99}));
  EXPECT_EQ(app->storage.PerFrameFlags[0].size(), 100u);
}

TEST_F(FramesWindowTest, FilterSlotsAreSwitchedOffOnTheRangeWithoutMarkingIt) {
  // With FrameFilter 4, action 7 sets the flags of list 5 and action 8 clears them for its range.
  // List 0 and FramesMarked stay untouched, and action 8 plays SystemHand.
  app->tracking.FrameFilter = 4;
  markRange(10, 12, 7);
  EXPECT_EQ(marked(5), (std::vector<int>{10, 11, 12}));
  markRange(11, 11, 8);
  EXPECT_EQ(marked(5), (std::vector<int>{10, 12}));
  EXPECT_TRUE(marked(0).empty());
  EXPECT_EQ(app->tracking.FramesMarked, 0);
  EXPECT_EQ(platform.sounds.back(), "SystemHand");
}

TEST_F(FramesWindowTest, TheDrawingShowsTheMarkedRunsAndBothKnobs) {
  markRange(0, 9, 5);
  markRange(50, 50, 5);
  app->tracking.CurrentFrame = 99;
  app->tracking.FrameFilter = 39;
  // The grey background lets the test tell drawn pixels from untouched ones. Mark colour and red
  // are BGR triples as OpenCV stores them.
  cv::Mat image(50, 700, CV_8UC3, cv::Scalar(200, 200, 200));
  drawFramesPanel(panelRecords(*app), image);
  const cv::Vec3b mark(130, 130, 242), grey(200, 200, 200), red(0, 0, 255);
  EXPECT_EQ(image.at<cv::Vec3b>(9, frameKnobColumn(0, 99)), mark);
  EXPECT_EQ(image.at<cv::Vec3b>(9, frameKnobColumn(9, 99)), mark);
  EXPECT_EQ(image.at<cv::Vec3b>(9, frameKnobColumn(9, 99) + 2), grey) << "the run ends at frame 9";
  EXPECT_EQ(image.at<cv::Vec3b>(9, frameKnobColumn(50, 99)), mark);
  EXPECT_EQ(image.at<cv::Vec3b>(3, 560), red) << "frame knob at the right end";
  EXPECT_EQ(image.at<cv::Vec3b>(32, 296), red) << "selector knob";
  EXPECT_EQ(image.at<cv::Vec3b>(38, 294), cv::Vec3b(0, 0, 0));
}

}  // namespace
}  // namespace zv
