// The template panel's rows whose maximum comes from the frame size (search
// area, template widths) map pointer and value in single precision; the
// others use the integer formulas.
#pragma once

#include "panels/slider_geometry.h"

namespace zv {

// Row numbers from 1.
bool templateRowSinglePrecision(int row);
int templateRowValueFromX(const RowGeometry& geometry, int row, int x, int max);
int templateRowKnob(const RowGeometry& geometry, int row, int value, int max);

}  // namespace zv
