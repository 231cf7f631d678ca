// Freehand boundary strokes of the image colorize mode, marked cell by cell
// into a PixelGrid (3000 x 3000 ints, index row * 3000 + column).
#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "state/zeroed_ints.h"

namespace zv {

// Marks the cells of the step from `from` to `to`: every cell on the way whose
// grid value is 0 or less becomes -3 and its (row, column) is appended to
// `marked`; cells with a positive value are left alone. A step with a column
// change walks the columns from `from` up to but not including `to`'s, each
// with the rows the slope passes; a purely upright step marks both end rows;
// a step of length zero marks nothing. Cells outside the grid are skipped.
void markStrokeSegment(ZeroedInts& grid, cv::Point from, cv::Point to, std::vector<int>& marked);

}  // namespace zv
