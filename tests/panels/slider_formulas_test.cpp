/*
 * Checks the slider arithmetic on its own: a pointer column becomes a value, a value becomes a
 * knob column, template rows switch to a single-precision variant, and the minus and plus steps
 * stay between 0 and the row's maximum.
 */
#include <gtest/gtest.h>

#include "panels/slider_geometry.h"
#include "panels/template_rows.h"

namespace zv {
namespace {

struct FormulaCase {
  const char* name;
  const RowGeometry* geometry;
  int x;
  int max;
  int value;
  int knob;
};

TEST(SliderFormulas, ValueFromPointerAndKnobFromValue) {
  // The standard track runs from column 70 to 582 (512 pixels). Column 326 gives 256 * 255 / 512 =
  // 127.5, truncated to 127, and 127 gives back 70 + 127 * 512 / 255 = 70 + 254 = 324, so the knob
  // snaps two pixels left of the pointer.
  const FormulaCase cases[] = {
      {"left end of a standard track", &kStandardRow, 70, 255, 0, 70},
      {"right end of a standard track", &kStandardRow, 582, 255, 255, 582},
      {"value truncated, knob snapped to it", &kStandardRow, 326, 255, 127, 324},
      {"edge thresholds reach their maximum", &kStandardRow, 582, 2040, 2040, 582},
      {"a maximum of 0 keeps 0 at the left end", &kStandardRow, 326, 0, 0, 70},
      {"left end of the shifted frame row", &kShiftedRow, 48, 99, 0, 48},
      {"right end of the shifted frame row", &kShiftedRow, 560, 99, 99, 560},
      {"a million frames do not overflow", &kShiftedRow, 304, 1000000, 500000, 304},
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int value = sliderValueFromX(*c.geometry, c.x, c.max);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(sliderKnobFromValue(*c.geometry, value, c.max), c.knob);
  }
}

// Values above the maximum pin the knob to the right end and negative ones to the left end; in
// range, 15 of 20 gives 70 + 384 = 454.
TEST(SliderFormulas, AValueOutsideTheRangeKeepsItsKnobOnTheTrack) {
  EXPECT_EQ(sliderKnobFromValue(kStandardRow, 25, 20), kStandardRow.trackRight());
  EXPECT_EQ(sliderKnobFromValue(kStandardRow, -31, 119), kStandardRow.trackLeft);
  EXPECT_EQ(sliderKnobFromValue(kStandardRow, 15, 20), 70 + 15 * 512 / 20);
}

// For row 2, column 326 gives 256 * 639 / 512 = 319.5, kept as 319, and 319 gives 70 + 255 = 325;
// a maximum of 0 yields value 0 and the left end.
TEST(SliderFormulas, TemplateRowsFromTheFrameSizeComputeInSinglePrecision) {
  // Row 2 (search area width) of a 640-pixel frame: maximum 639.
  EXPECT_EQ(templateRowValueFromX(kStandardRow, 2, 326, 639), 319);
  EXPECT_EQ(templateRowKnob(kStandardRow, 2, 319, 639), 325);
  EXPECT_EQ(templateRowValueFromX(kStandardRow, 2, 326, 0), 0);
  EXPECT_EQ(templateRowKnob(kStandardRow, 2, 0, 0), 70);
  // Accuracy (row 6) uses the integer formulas.
  EXPECT_FALSE(templateRowSinglePrecision(6));
  EXPECT_EQ(templateRowValueFromX(kStandardRow, 6, 326, 1000), 500);
}

TEST(SliderFormulas, MinusAndPlusStayWithinZeroAndTheMaximum) {
  // A row with value 0, maximum 2 and its knob at the left end. Each step moves by one and reports
  // false when already at a bound; at 1 of 2 the knob lies halfway, at 70 + 256 = 326.
  SliderRow row{0, 2, 70};
  EXPECT_FALSE(stepRowDown(row, kStandardRow));
  EXPECT_TRUE(stepRowUp(row, kStandardRow));
  EXPECT_TRUE(stepRowUp(row, kStandardRow));
  EXPECT_FALSE(stepRowUp(row, kStandardRow));
  EXPECT_EQ(row.value, 2);
  EXPECT_EQ(row.knobX, 582);
  EXPECT_TRUE(stepRowDown(row, kStandardRow));
  EXPECT_EQ(row.knobX, 326);

  // With a maximum of 0 a step up fails and the knob stays put.
  SliderRow none{0, 0, 70};
  EXPECT_FALSE(stepRowUp(none, kStandardRow));
  EXPECT_EQ(none.knobX, 70);
}

}  // namespace
}  // namespace zv
