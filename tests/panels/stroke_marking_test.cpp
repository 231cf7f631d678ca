/*
 * Checks how one stroke segment between two pointer positions marks a grid. Each cell it passes is
 * set to -3 and appended to a list as a row, column pair, in the order the segment visits it.
 * Points are given as x, y, so the upright step from (5,5) to (5,8) marks rows 5 to 8 in column 5.
 */
#include "panels/stroke_marking.h"

#include <gtest/gtest.h>

#include "state/app_state.h"

namespace zv {
namespace {

struct StrokeCase {
  const char* name;
  cv::Point from, to;
  std::vector<int> marked;  // (row, column) pairs
};

TEST(StrokeMarking, StepsMarkTheCellsTheSlopePasses) {
  const StrokeCase cases[] = {
      {"upright step marks both end rows", {5, 5}, {5, 8}, {5, 5, 6, 5, 7, 5, 8, 5}},
      {"upright step upwards", {5, 8}, {5, 6}, {8, 5, 7, 5, 6, 5}},
      {"zero step marks nothing", {5, 5}, {5, 5}, {}},
      {"level step leaves out the end column", {0, 0}, {3, 0}, {0, 0, 0, 1, 0, 2}},
      {"gentle slope", {0, 0}, {2, 1}, {0, 0, 0, 1, 1, 1}},
      {"leftwards", {2, 0}, {0, 1}, {0, 2, 0, 1, 1, 1}},
      {"steep slope fills the rows between", {0, 0}, {1, 3}, {0, 0, 1, 0, 2, 0, 3, 0}},
  };
  // One zeroed grid is reused and cleared before each case.
  ZeroedInts grid(kGridSize);
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(c.name);
    grid.clear();
    std::vector<int> marked;
    markStrokeSegment(grid, c.from, c.to, marked);
    EXPECT_EQ(marked, c.marked);
    for (size_t i = 0; i < marked.size(); i += 2)
      EXPECT_EQ(grid[marked[i] * kGridSide + marked[i + 1]], -3);
  }
}

// A cell holding a positive value is neither changed nor listed, while a negative one is
// overwritten with -3. Rows past 2999 are skipped, so the segment reaching row 3001 lists only
// rows 2998 and 2999.
TEST(StrokeMarking, CellsWithAPositiveValueAreLeftAndCellsOffTheGridSkipped) {
  ZeroedInts grid(kGridSize);
  grid[1 * kGridSide + 5] = 4;
  grid[2 * kGridSide + 5] = -1;
  std::vector<int> marked;
  markStrokeSegment(grid, {5, 0}, {5, 2}, marked);
  EXPECT_EQ(marked, (std::vector<int>{0, 5, 2, 5}));
  EXPECT_EQ(grid[1 * kGridSide + 5], 4);
  EXPECT_EQ(grid[2 * kGridSide + 5], -3);

  marked.clear();
  markStrokeSegment(grid, {2999, 2998}, {2999, 3001}, marked);
  EXPECT_EQ(marked, (std::vector<int>{2998, 2999, 2999, 2999}));
}

}  // namespace
}  // namespace zv
