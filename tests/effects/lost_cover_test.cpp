// The covering of a lost object, frame by frame over short runs of found and
// lost frames.
#include "effects/lost_cover.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv {
namespace {

const cv::Size kFrame(320, 240);

struct Frame {
  bool found;
  cv::Rect tracked;  // what the tracker gives, found or not
  CoverKind kind;
  cv::Rect area;
};

struct Case {
  const char* name;
  LostCoverOptions options;
  std::vector<Frame> frames;
};

LostCoverOptions limit(int frames, bool enabled = true) {
  LostCoverOptions o;
  o.frameLimit = frames;
  o.enabled = enabled;
  return o;
}

TEST(LostCover, EachFrameGetsItsAreaFromTheFoundAndLostFramesBefore) {
  const cv::Rect a(100, 100, 40, 40), b(103, 104, 40, 40), c(106, 108, 40, 40);
  const cv::Rect elsewhere(10, 10, 40, 40), whole(0, 0, 320, 240);
  const std::vector<Case> cases{
      {"found frames take the tracker's rectangle",
       limit(25),
       {{true, a, CoverKind::kTracked, a}, {true, b, CoverKind::kTracked, b}}},
      // 5 pixels a frame: 5, then 10 pixels on every side of the last found.
      {"lost frames grow the last found place by the speed per lost frame",
       limit(25),
       {{true, a, CoverKind::kTracked, a},
        {true, b, CoverKind::kTracked, b},
        {true, c, CoverKind::kTracked, c},
        {false, elsewhere, CoverKind::kGrown, {101, 103, 50, 50}},
        {false, elsewhere, CoverKind::kGrown, {96, 98, 60, 60}},
        {true, a, CoverKind::kTracked, a}}},
      {"a still object keeps its place",
       limit(25),
       {{true, a, CoverKind::kTracked, a},
        {true, a, CoverKind::kTracked, a},
        {false, elsewhere, CoverKind::kGrown, a}}},
      // Found again five frames after a: 5 pixels over 5 frames, 1 a frame.
      {"past the limit the whole frame is covered until found again",
       limit(2),
       {{true, a, CoverKind::kTracked, a},
        {false, elsewhere, CoverKind::kGrown, a},
        {false, elsewhere, CoverKind::kGrown, a},
        {false, elsewhere, CoverKind::kWholeFrame, whole},
        {false, elsewhere, CoverKind::kWholeFrame, whole},
        {true, b, CoverKind::kTracked, b},
        {false, elsewhere, CoverKind::kGrown, {102, 103, 42, 42}}}},
      {"lost before ever found covers the whole frame",
       limit(25),
       {{false, a, CoverKind::kWholeFrame, whole}, {true, b, CoverKind::kTracked, b}}},
      {"the grown area stays in the frame",
       limit(25),
       {{true, {0, 0, 30, 30}, CoverKind::kTracked, {0, 0, 30, 30}},
        {true, {10, 0, 30, 30}, CoverKind::kTracked, {10, 0, 30, 30}},
        {false, elsewhere, CoverKind::kGrown, {0, 0, 50, 40}}}},
      {"switched off, lost frames take the tracker's rectangle",
       limit(25, false),
       {{true, a, CoverKind::kTracked, a},
        {false, elsewhere, CoverKind::kTracked, elsewhere},
        {false, elsewhere, CoverKind::kTracked, elsewhere}}},
  };
  for (const Case& c : cases) {
    LostCoverState state;
    for (std::size_t k = 0; k < c.frames.size(); ++k) {
      const Frame& f = c.frames[k];
      const CoverStep step =
          coverStep(c.options, state, static_cast<int>(k), f.found, f.tracked, kFrame);
      EXPECT_EQ(step.kind, f.kind) << c.name << ", frame " << k;
      EXPECT_EQ(step.area, f.area) << c.name << ", frame " << k;
    }
  }
}

TEST(LostCover, TheSpeedIsMeasuredOverTheRecentFoundFramesOnly) {
  LostCoverOptions o;
  o.speedFrames = 3;
  LostCoverState s;
  // A jump of 50 pixels, then 2 pixels a frame for three frames: the jump
  // has left the recent frames.
  const std::vector<int> xs{0, 50, 52, 54};
  for (std::size_t k = 0; k < xs.size(); ++k)
    coverStep(o, s, static_cast<int>(k), true, {xs[k], 0, 10, 10}, kFrame);
  EXPECT_DOUBLE_EQ(recentSpeed(s), 2.0);
  // A found frame after a gap counts the frames between.
  coverStep(o, s, 5, false, {}, kFrame);
  coverStep(o, s, 6, true, {60, 0, 10, 10}, kFrame);
  EXPECT_DOUBLE_EQ(recentSpeed(s), 8.0 / 4.0);
}

}  // namespace
}  // namespace zv
