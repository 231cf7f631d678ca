/*
 * Walks one step of a freehand stroke through the grid, column by column and, within each column,
 * over the rows the slope crosses, turning each visited cell that is not positive into -3 and
 * appending its row and column to a list. markStrokeSegment chooses the columns, markRun walks the
 * rows of one column, and markCell checks bounds and the cell value before marking.
 */
#include "panels/stroke_marking.h"

#include <cmath>

#include "state/pixel_grid.h"

namespace zv {
namespace {

// A cell that is already -3 is not positive, so it is appended again; each mark adds two ints to
// `marked`, row first.
void markCell(ZeroedInts& grid, int row, int column, std::vector<int>& marked) {
  if (row < 0 || column < 0 || row >= kGridSide || column >= kGridSide) return;
  int& cell = grid[static_cast<size_t>(row) * kGridSide + column];
  if (cell > 0) return;
  cell = -3;
  marked.push_back(row);
  marked.push_back(column);
}

// Rows from start towards end in steps of one, end included only when it is
// a whole number.
void markRun(ZeroedInts& grid, int column, int rowBase, int start, float end,
             std::vector<int>& marked) {
  // Example: start 0, end 1.5 marks rows 0 and 1; end 2.0 is whole, so rows 0, 1 and 2.
  const bool exactEnd = std::floor(end) == end;
  const int step = end >= static_cast<float>(start) ? 1 : -1;
  for (int j = start;; j += step) {
    const bool before = step > 0 ? static_cast<float>(j) < end : static_cast<float>(j) > end;
    if (!before && !(exactEnd && static_cast<float>(j) == end)) break;
    markCell(grid, rowBase + j, column, marked);
  }
}

}  // namespace

void markStrokeSegment(ZeroedInts& grid, cv::Point from, cv::Point to, std::vector<int>& marked) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  if (dx == 0) {
    const int step = dy > 0 ? 1 : -1;
    if (dy != 0)
      for (int j = 0; j != dy + step; j += step) markCell(grid, from.y + j, from.x, marked);
    return;
  }
  // Example: (0,0) to (2,3) gives k 1.5; column 0 gets rows 0..1, column 1 gets rows 1..3 (start
  // truncates 1.5 to 1), and column 2 is not walked.
  const float k = static_cast<float>(dy) / static_cast<float>(dx);
  const int direction = dx > 0 ? 1 : -1;
  for (int i = 0; i != dx; i += direction) {
    const int start = static_cast<int>(static_cast<float>(i) * k);
    const float end = static_cast<float>(i + direction) * k;
    markRun(grid, from.x + i, from.y, start, end, marked);
  }
}

}  // namespace zv
