// Pairing the detector's boxes with the followed objects: the largest
// overlap wins, each box pairs once, and boxes that barely touch stay apart.
#include "tracking/box_overlap.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(BoxOverlap, IntersectionOverUnionAndShareInside) {
  const cv::Rect a(0, 0, 10, 10);
  EXPECT_DOUBLE_EQ(boxOverlap(a, a), 1.0);
  EXPECT_DOUBLE_EQ(boxOverlap(a, {10, 0, 10, 10}), 0.0);        // touching edges
  EXPECT_DOUBLE_EQ(boxOverlap(a, {5, 0, 10, 10}), 50.0 / 150);  // half over
  EXPECT_DOUBLE_EQ(boxOverlap(a, {}), 0.0);
  EXPECT_DOUBLE_EQ(shareInside({-20, -20, 100, 100}, a), 1.0);
  EXPECT_DOUBLE_EQ(shareInside({5, 0, 100, 100}, a), 0.5);
  EXPECT_DOUBLE_EQ(shareInside(a, {}), 0.0);
}

TEST(BoxOverlap, PairsTheLargestOverlapsFirstAndEachBoxOnce) {
  struct Case {
    const char* name;
    std::vector<cv::Rect> followed, found;
    std::vector<std::pair<int, int>> pairs;  // followed, found
  };
  const cv::Rect left(0, 0, 20, 20), right(30, 0, 20, 20);
  const Case cases[] = {
      {"each its own",
       {left, right},
       {right + cv::Point(2, 0), left + cv::Point(1, 1)},
       {{0, 1}, {1, 0}}},
      // Both found boxes overlap the left object; the closer one takes it and
      // the other stays unpaired rather than taking the right object.
      {"closer takes it",
       {left, right},
       {left + cv::Point(8, 0), left + cv::Point(1, 0)},
       {{0, 1}}},
      {"too little overlap", {left}, {left + cv::Point(14, 0)}, {}},
      {"nothing found", {left, right}, {}, {}},
      {"nothing followed", {}, {left}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> got;
    for (const BoxPair& p : pairByOverlap(c.followed, c.found, 0.3))
      got.emplace_back(p.followed, p.found);
    EXPECT_EQ(got, c.pairs) << c.name;
  }
}

TEST(BoxOverlap, ALostObjectsAreaTakesABoxMostlyInsideIt) {
  const std::vector<cv::Rect> held{{0, 0, 100, 100}};
  const std::vector<cv::Rect> found{{90, 0, 20, 20}, {60, 60, 20, 20}};
  const std::vector<BoxPair> pairs = pairByOverlap(held, found, 0.5, shareInside);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].found, 1);
}

}  // namespace
}  // namespace zv
