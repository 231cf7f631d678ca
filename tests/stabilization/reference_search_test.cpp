// The sample grid and the coarse-then-fine search of the reference-area
// stabilization, on textured frames built here.
#include "stabilization/reference_search.h"

#include <gtest/gtest.h>

#include "support/synthetic_clip.h"

namespace zv {
namespace {

// A frame that shows `scene` shifted by `shift` (content moves right and down).
cv::Mat shifted(const cv::Mat& scene, cv::Point shift, cv::Size size) {
  return scene(cv::Rect(cv::Point(32, 32) - shift, size)).clone();
}

ReferenceSearchOptions optionsFor(cv::Size frame, cv::Size reference, int margin, int step) {
  ReferenceSearchOptions o;
  o.marginX = margin;
  o.marginY = margin;
  o.searchStep = step;
  o.reference = reference;
  o.frameWidth = static_cast<float>(frame.width);
  o.frameHeight = static_cast<float>(frame.height);
  return o;
}

// The channel sums of the search frame against the plain per-pixel sum: a
// width with whole vector runs and a remainder, one narrower than a run, the
// brightest pixel and a sub-matrix whose rows have gaps.
TEST(GreyFrame, EveryPixelHoldsTheSumOfItsThreeChannels) {
  cv::Mat big(9, 70, CV_8UC3);
  cv::randu(big, 0, 256);
  big.at<cv::Vec3b>(2, 3) = {255, 255, 255};
  for (const cv::Mat& frame : {big, cv::Mat(big.colRange(0, 5)), cv::Mat(big.colRange(3, 40))}) {
    const GreyFrame g = greyFrame(frame);
    ASSERT_EQ(g.sums.size(), frame.size());
    for (int y = 0; y < frame.rows; ++y)
      for (int x = 0; x < frame.cols; ++x) {
        const cv::Vec3b p = frame.at<cv::Vec3b>(y, x);
        ASSERT_EQ(g.sums.at<std::uint16_t>(y, x), p[0] + p[1] + p[2]) << x << "," << y;
      }
  }
  EXPECT_EQ(greyFrame(big).sums.at<std::uint16_t>(2, 3), 765);
}

TEST(SampleGrid, RowsAndColumnsAtTheSpacingFromTheTopLeftCorner) {
  struct Case {
    cv::Size templ;
    int step;
    long long count;
    cv::Point extent;
  };
  for (const Case& c : {Case{{100, 100}, 10, 100, {90, 90}}, Case{{25, 11}, 10, 6, {20, 10}},
                        Case{{1, 1}, 10, 1, {0, 0}}, Case{{40, 20}, 1, 800, {39, 19}},
                        Case{{9, 30}, 15, 2, {0, 15}}}) {
    cv::Mat templ(c.templ, CV_8UC3);
    cv::randu(templ, 0, 256);
    const SampleGrid g = sampleTemplate(templ, c.step);
    EXPECT_EQ(sampleCount(c.templ, c.step), c.count) << c.templ << " step " << c.step;
    ASSERT_EQ(g.count(), c.count) << c.templ << " step " << c.step;
    EXPECT_EQ(g.extent, c.extent);
    // Row by row; within a row, left to right.
    for (int k = 1; k < g.count(); ++k) {
      const cv::Point a = g.offsets[k - 1], b = g.offsets[k];
      EXPECT_TRUE(b.y > a.y || (b.y == a.y && b.x == a.x + c.step)) << a << " then " << b;
    }
    const cv::Point last = g.offsets.back();
    const cv::Vec3b p = templ.at<cv::Vec3b>(last.y, last.x);
    EXPECT_EQ(g.grey.back(), static_cast<float>((p[0] + p[1] + p[2]) * 0.3333333333333333));
  }
}

TEST(SampleGrid, ALargeReferenceAreaIsSampledSparselyEnoughToStayWithinCapacity) {
  struct Case {
    cv::Size templ;
    int step;
    int expected;
  };
  for (const Case& c : {Case{{707, 707}, 1, 1}, Case{{708, 708}, 1, 2}, Case{{3000, 3000}, 1, 5},
                        Case{{3000, 3000}, 4, 5}, Case{{3000, 3000}, 9, 9}, Case{{50, 50}, 0, 1}}) {
    const int step = sampleStepWithinCapacity(c.templ, c.step);
    EXPECT_EQ(step, c.expected) << c.templ << " step " << c.step;
    EXPECT_LE(sampleCount(c.templ, step), kSampleCapacity);
  }
}

// The template is the centre 100 x 100 of the unshifted frame; the search in
// a frame shifted by `shift` finds its top-left corner moved by `shift`,
// whether or not the shift lies on the coarse grid.
TEST(ReferenceSearch, FindsThePatchMovedByTheFramesShift) {
  const cv::Mat scene = test::texture({384, 304}, 5);
  const cv::Size size(320, 240);
  const cv::Rect ref(110, 70, 100, 100);
  const cv::Mat templ = shifted(scene, {0, 0}, size)(ref).clone();
  const SampleGrid samples = sampleTemplate(templ, 10);
  for (const cv::Point shift : {cv::Point(0, 0), cv::Point(3, -2), cv::Point(-7, 5),
                                cv::Point(13, 11), cv::Point(-21, -17), cv::Point(1, 1)}) {
    cv::Point match(0, 0);
    const ReferenceSearchResult r = searchReference(greyFrame(shifted(scene, shift, size)), samples,
                                                    optionsFor(size, ref.size(), 20, 4), match);
    EXPECT_TRUE(r.scored) << shift;
    EXPECT_EQ(match, ref.tl() + shift) << shift;
    // Not quite 0: the template's grey values are kept in single precision.
    EXPECT_LT(r.best, 0.01f) << shift;
  }
}

// Equal scores everywhere: the coarse search keeps its first grid position,
// the fine search the first position of its window.
TEST(ReferenceSearch, OnEqualScoresTheUpperRowThenTheLeftColumnStays) {
  const cv::Mat flat(120, 160, CV_8UC3, cv::Scalar(40, 50, 60));
  const SampleGrid samples = sampleTemplate(flat(cv::Rect(0, 0, 30, 20)), 10);
  cv::Point match(77, 77);
  const ReferenceSearchResult r =
      searchReference(greyFrame(flat), samples, optionsFor(flat.size(), {30, 20}, 20, 4), match);
  EXPECT_TRUE(r.scored);
  EXPECT_EQ(match, cv::Point(16, 16));  // (20, 20) from the coarse grid, minus the step
}

// The coarse grid of the searched margins may hold no position at all; then
// the last match stays the centre of the fine search.
TEST(ReferenceSearch, AnEmptyCoarseGridKeepsThePreviousMatch) {
  const cv::Mat scene = test::texture({384, 304}, 8);
  const cv::Size size(320, 240);
  const cv::Rect ref(20, 20, 280, 200);  // 320 - 280 - 20 leaves no column right of 20
  const cv::Mat frame = shifted(scene, {0, 0}, size);
  const SampleGrid samples = sampleTemplate(frame(ref), 10);
  cv::Point match(22, 18);
  const ReferenceSearchResult r =
      searchReference(greyFrame(frame), samples, optionsFor(size, ref.size(), 20, 4), match);
  EXPECT_EQ(r.coarseCandidates, 0);
  EXPECT_EQ(match, ref.tl());  // found by the fine search within 4 of (22, 18)
}

// Overhangs: a candidate partly beyond the frame is scored by the samples
// inside it, scaled up to all samples; a candidate with none inside has no
// score. With negative margins the search finds a patch that moved partly
// out of the frame.
TEST(ReferenceSearch, SamplesBeyondTheFrameAreLeftOutAndTheScoreScaledUp) {
  const cv::Mat scene = test::texture({384, 304}, 9);
  const cv::Size size(320, 240);
  const cv::Rect ref(20, 20, 280, 200);
  const cv::Mat templ = shifted(scene, {0, 0}, size)(ref).clone();
  const SampleGrid samples = sampleTemplate(templ, 10);
  const cv::Point shift(-26, 9);  // the patch now starts 6 pixels left of the frame
  const GreyFrame frame = greyFrame(shifted(scene, shift, size));

  float score = -1.0f;
  ASSERT_TRUE(candidateScore(frame, samples, ref.tl() + shift, &score));
  EXPECT_LT(score, 0.01f);
  ASSERT_TRUE(candidateScore(frame, samples, ref.tl() + shift + cv::Point(1, 0), &score));
  EXPECT_GT(score, 1.0f);
  EXPECT_FALSE(candidateScore(frame, samples, {-300, 0}, &score));
  EXPECT_FALSE(candidateScore(frame, samples, {320, 0}, &score));
  EXPECT_FALSE(candidateScore(frame, samples, {0, 240}, &score));

  cv::Point match(20, 20);
  const ReferenceSearchResult overhang =
      searchReference(frame, samples, optionsFor(size, ref.size(), -20, 4), match);
  EXPECT_TRUE(overhang.scored);
  EXPECT_EQ(match, ref.tl() + shift);
  // The same search held inside the frame cannot reach it.
  cv::Point inside(20, 20);
  searchReference(frame, samples, optionsFor(size, ref.size(), 20, 4), inside);
  EXPECT_NE(inside, ref.tl() + shift);
}

TEST(ReferenceSearch, APartlyOutsideCandidateScoresAsIfAllItsSamplesDifferedAlike) {
  const cv::Mat frame(100, 100, CV_8UC3, cv::Scalar::all(30));
  const SampleGrid samples = sampleTemplate(cv::Mat(40, 40, CV_8UC3, cv::Scalar::all(60)), 10);
  ASSERT_EQ(samples.count(), 16);
  const GreyFrame grey = greyFrame(frame);
  for (const cv::Point at : {cv::Point(30, 30), cv::Point(-20, 30), cv::Point(30, 75),
                             cv::Point(-30, -30), cv::Point(90, 90)}) {
    float score = 0.0f;
    ASSERT_TRUE(candidateScore(grey, samples, at, &score)) << at;
    EXPECT_NEAR(score, 16 * 30.0f, 1e-3) << at;
  }
}

// The coarse search scores several candidates side by side; its choice must
// be the one of scoring each position alone, in order: the same match comes
// out of scoring every coarse and then every fine position one by one.
cv::Point bestOf(const GreyFrame& grey, const SampleGrid& samples, cv::Point start,
                 const std::vector<cv::Point>& positions) {
  float best = static_cast<float>(samples.count() * 256 + 1);
  cv::Point at = start;
  for (const cv::Point& p : positions) {
    float s = 0.0f;
    if (candidateScore(grey, samples, p, &s) && s < best) {
      best = s;
      at = p;
    }
  }
  return at;
}

TEST(ReferenceSearch, SideBySideScoringChoosesAsScoringEachPositionAlone) {
  cv::RNG rng(4);
  for (int trial = 0; trial < 16; ++trial) {
    const cv::Size size(200 + rng.uniform(0, 60), 150 + rng.uniform(0, 40));
    const cv::Mat frame = test::texture(size, 20 + trial);
    const cv::Size ref(30 + rng.uniform(0, 40), 20 + rng.uniform(0, 40));
    const int margin = rng.uniform(-25, 25), step = rng.uniform(1, 7);
    // Half the trials search a patch of the frame itself, where most
    // candidates are dropped early; the others an unrelated texture.
    const cv::Point from(rng.uniform(0, size.width - ref.width),
                         rng.uniform(0, size.height - ref.height));
    const cv::Mat templ = trial % 2 ? frame(cv::Rect(from, ref)) : test::texture(ref, 40 + trial);
    const SampleGrid samples = sampleTemplate(templ, rng.uniform(1, 12));
    const ReferenceSearchOptions o = optionsFor(size, ref, margin, step);
    const GreyFrame grey = greyFrame(frame);
    std::vector<cv::Point> coarse, fine;
    for (int y = margin; static_cast<float>(y) < o.frameHeight - ref.height - margin; y += step)
      for (int x = margin; static_cast<float>(x) < o.frameWidth - ref.width - margin; x += step)
        coarse.emplace_back(x, y);
    // The search starts from the last match: at the patch itself, or anywhere.
    const cv::Point start =
        trial % 4 == 1 ? from
                       : cv::Point(rng.uniform(-30, size.width), rng.uniform(-30, size.height));
    const cv::Point c = bestOf(grey, samples, start, coarse);
    for (int y = c.y - step; y <= c.y + step; ++y)
      for (int x = c.x - step; x <= c.x + step; ++x) fine.emplace_back(x, y);
    cv::Point match = start;
    searchReference(grey, samples, o, match);
    EXPECT_EQ(match, bestOf(grey, samples, c, fine)) << "trial " << trial;
  }
}

}  // namespace
}  // namespace zv
