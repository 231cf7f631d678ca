// Frames of the reference-area stabilization, one step at a time, on frames
// of a textured scene shifted by known offsets.
#include "stabilization/reference_stabilizer.h"

#include <gtest/gtest.h>

#include "support/synthetic_clip.h"

namespace zv {
namespace {

constexpr int kMargin = 48;  // how far the scene reaches beyond the frame

struct Frames {
  cv::Size size{320, 240};
  cv::Mat scene;
  explicit Frames(unsigned seed = 3)
      : scene(test::texture({320 + 2 * kMargin, 240 + 2 * kMargin}, seed)) {}
  // The frame whose content is moved by `offset` (right and down).
  cv::Mat at(cv::Point offset) const {
    return scene(cv::Rect(cv::Point(kMargin, kMargin) - offset, size)).clone();
  }
};

struct LoopRun {
  std::vector<ReferenceStepResult> steps;
  std::vector<cv::Point> records;  // the closed values in order: one per written frame
};

// The loop of the stage: the first template from the first offset's frame
// (the frame the area was confirmed on), every later one from the frame before.
LoopRun stabilize(const Frames& f, const std::vector<cv::Point>& offsets, cv::Rect reference,
                  ReferenceStabilizerOptions o) {
  o.search.frameWidth = static_cast<float>(f.size.width);
  o.search.frameHeight = static_cast<float>(f.size.height);
  if (o.frameCount == 0) o.frameCount = static_cast<int>(offsets.size());
  ReferenceStabilizerState state;
  cv::Mat templ = f.at(offsets[0])(reference).clone();
  LoopRun run;
  for (const cv::Point& offset : offsets) {
    const cv::Mat frame = f.at(offset);
    run.steps.push_back(stabilizeReferenceStep(frame, templ, o, state));
    templ = frame(reference).clone();
    for (const cv::Point& r : run.steps.back().closed) run.records.push_back(r);
  }
  return run;
}

ReferenceStabilizerOptions options(cv::Point target) {
  ReferenceStabilizerOptions o;
  o.targetPoint = target;
  return o;
}

std::vector<cv::Point> still(int frames) {
  return std::vector<cv::Point>(frames, {0, 0});
}

std::vector<cv::Point> shake(int frames, unsigned seed) {
  cv::RNG rng(seed);
  std::vector<cv::Point> o;
  for (int k = 0; k < frames; ++k) o.emplace_back(rng.uniform(-3, 4), rng.uniform(-3, 4));
  return o;
}

// The offsets the stabilized frames still show: each frame's offset minus its
// record's offset (the script moves frame k by -record[k]).
std::vector<cv::Point> stabilized(const std::vector<cv::Point>& offsets,
                                  const std::vector<cv::Point>& records) {
  std::vector<cv::Point> s;
  for (size_t k = 0; k < records.size(); ++k) s.push_back(offsets[k] - records[k]);
  return s;
}

TEST(ReferenceStabilizer, MotionOfTheReferenceAreaAgainstTheTargetPoint) {
  const Frames f;
  struct Case {
    const char* name;
    cv::Rect reference;
    cv::Point target;
    cv::Point motion;  // on every frame of a still video
  };
  const Case cases[] = {
      {"even sides around the centre", {110, 80, 100, 80}, {160, 120}, {0, 0}},
      // A clicked width of 51 centred on 320 columns starts at 160 - 26 and
      // keeps 50 columns: its centre is one pixel left of the target.
      {"odd clicked width", {134, 100, 50, 40}, {160, 120}, {-1, 0}},
      {"odd clicked height", {110, 94, 100, 52}, {160, 121}, {0, -1}},
      {"target point set by a right click", {110, 80, 100, 80}, {171, 113}, {-11, 7}},
  };
  for (const Case& c : cases) {
    const LoopRun run = stabilize(f, still(12), c.reference, options(c.target));
    for (const ReferenceStepResult& s : run.steps) {
      EXPECT_TRUE(s.scored) << c.name;
      EXPECT_EQ(s.motion, c.motion) << c.name << " frame " << s.loopFrame;
    }
    ASSERT_EQ(run.records.size(), 12u) << c.name;
  }
}

TEST(ReferenceStabilizer, AStillVideoWritesNothingButZeros) {
  const Frames f;
  const LoopRun run = stabilize(f, still(40), {110, 80, 100, 80}, options({160, 120}));
  ASSERT_EQ(run.records.size(), 40u);
  for (const cv::Point& r : run.records) EXPECT_EQ(r, cv::Point(0, 0));
}

// Each frame's motion is the shift between it and the frame before, so the
// records of a segment are the path of the shake less the ramp of its total.
TEST(ReferenceStabilizer, TheRecordsCancelTheShakeUpToTheSegmentsRamp) {
  const Frames f;
  const std::vector<cv::Point> offsets = shake(60, 5);
  const LoopRun run = stabilize(f, offsets, {110, 80, 100, 80}, options({160, 120}));
  for (size_t k = 1; k < offsets.size(); ++k)
    EXPECT_EQ(run.steps[k].motion, offsets[k] - offsets[k - 1]) << "frame " << k;
  ASSERT_EQ(run.records.size(), offsets.size());
  // One segment up to frame 58 (nothing drifts 100 pixels), then frame 59 alone.
  for (size_t k = 0; k + 1 < offsets.size(); ++k) {
    const float w = rampWeight(static_cast<int>(k), 58);
    const cv::Point path = offsets[k] - offsets[0];
    EXPECT_EQ(run.records[k], remainingShake(path, offsets[58] - offsets[0], w)) << k;
  }
  EXPECT_EQ(run.records.back(), offsets[59] - offsets[58]);
}

TEST(ReferenceStabilizer, ASteadyPanClosesNoSegmentUntilTheEndOfTheVideo) {
  const Frames f;
  std::vector<cv::Point> offsets;
  for (int k = 0; k < 30; ++k) offsets.emplace_back(k, -k / 2);
  ReferenceStabilizerOptions o = options({160, 120});
  o.driftLimit = 1;  // would close any unsteady segment at once
  const LoopRun run = stabilize(f, offsets, {110, 80, 100, 80}, o);
  for (int k = 0; k < 28; ++k) EXPECT_TRUE(run.steps[k].closed.empty()) << k;
  // At FrameCount - 2 the segment of 29 frames closes: its last frame keeps
  // nothing; the last frame forms a segment of one and keeps its own motion.
  ASSERT_EQ(run.steps[28].closed.size(), 29u);
  EXPECT_EQ(run.steps[28].closed.back(), cv::Point(0, 0));
  EXPECT_EQ(run.steps[29].closed, (std::vector<cv::Point>{offsets[29] - offsets[28]}));
  // The pan is taken off: what the stabilized frames still show moves slowly
  // from the first frame's place to the closing frame's place.
  const std::vector<cv::Point> s = stabilized(offsets, run.records);
  EXPECT_EQ(s.front(), offsets.front());
  EXPECT_EQ(s[28], offsets[28]);
  for (size_t k = 1; k < s.size(); ++k) EXPECT_LE(cv::norm(s[k] - s[k - 1]), 3.0) << k;
}

TEST(ReferenceStabilizer, UnsteadyDriftClosesTheSegmentEarly) {
  const Frames f;
  std::vector<cv::Point> offsets = {{0, 0}, {2, 0}, {0, 0}, {2, 0}, {-16, 0}, {-16, 0}, {-16, 0}};
  ReferenceStabilizerOptions o = options({160, 120});
  o.driftLimit = 10;
  o.frameCount = 100;  // far from the end of the video
  const LoopRun run = stabilize(f, offsets, {110, 80, 100, 80}, o);
  // Frame 4 turns back by 18: frame 3 would keep 2 - (-16) = 18.
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(run.steps[k].closed.empty()) << k;
  EXPECT_EQ(run.steps[4].closed.size(), 5u);
  EXPECT_TRUE(run.steps[5].closed.empty());
  EXPECT_TRUE(run.steps[6].closed.empty());
}

// A reference area that nearly fills the frame leaves no coarse position
// inside margins of 20; with overhangs the candidates reach 20 pixels beyond
// the frame edges and the shake is measured from the samples still inside.
TEST(ReferenceStabilizer, OverhangsMeasureTheShakeOfAnAreaAtTheFrameEdge) {
  const Frames f;
  const cv::Rect reference(20, 20, 280, 200);
  const std::vector<cv::Point> offsets = {{0, 0}, {-3, 2}, {1, -1}, {4, 3}, {-2, -4}, {0, 0}};
  ReferenceStabilizerOptions inside = options({160, 120});
  ReferenceStabilizerOptions overhang = inside;
  overhang.search.marginX = overhang.search.marginY = -20;
  const LoopRun measured = stabilize(f, offsets, reference, overhang);
  const LoopRun missed = stabilize(f, offsets, reference, inside);
  int wrong = 0;
  for (size_t k = 1; k < offsets.size(); ++k) {
    EXPECT_EQ(measured.steps[k].motion, offsets[k] - offsets[k - 1]) << "frame " << k;
    wrong += missed.steps[k].motion != offsets[k] - offsets[k - 1];
  }
  EXPECT_GT(wrong, 0);
}

TEST(ReferenceStabilizer, ATemplateWithoutScoreKeepsTheTrackedPoint) {
  const Frames f;
  ReferenceStabilizerOptions o = options({160, 120});
  o.search.frameWidth = 320.0f;
  o.search.frameHeight = 240.0f;
  o.frameCount = 10;
  ReferenceStabilizerState state;
  state.trackedPoint = {150, 125};
  state.match = {-500, -500};  // the fine search finds no sample inside the frame
  o.search.marginX = 400;      // and the coarse grid holds no position
  const ReferenceStepResult r =
      stabilizeReferenceStep(f.at({0, 0}), f.at({0, 0})(cv::Rect(110, 80, 100, 80)), o, state);
  EXPECT_FALSE(r.scored);
  EXPECT_EQ(state.trackedPoint, cv::Point(150, 125));
  EXPECT_EQ(r.motion, cv::Point(-10, 5));
}

}  // namespace
}  // namespace zv
