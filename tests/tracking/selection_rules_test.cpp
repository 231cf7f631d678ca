/*
 * Checks the rules that keep a selection in line with the frame and the template. These cover the
 * search-limit area that shrinks or grows, the area built around a new template, and the template
 * width limits tied to the drawn width. They also cover the overlay offset and the match threshold
 * from an accuracy value.
 */
#include "tracking/selection_rules.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(SelectionRules, AnOversizedSearchAreaShrinksOnePixelPerPassUntilItFits) {
  SearchLimitArea area{300, 200, 30, 50};
  std::vector<int> widths, heights;
  for (int pass = 0; pass < 12; ++pass) {
    // No template size is given, so there is no minimum. Each call takes one pixel off until 300 +
    // 19 reaches column 319 and 200 + 39 reaches row 239; from then on the size stays.
    area = keepSearchAreaValid(area, 320.0f, 240.0f, {});
    widths.push_back(area.width);
    heights.push_back(area.height);
  }
  EXPECT_EQ(widths, (std::vector<int>{29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 19}));
  EXPECT_EQ(heights, (std::vector<int>{49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 39}));
  EXPECT_EQ(area.left, 300) << "only the size changes";
}

TEST(SelectionRules, ASearchAreaSmallerThanTheTemplateGrowsToIt) {
  // The width of 20 grows to the template's 40; the height of 60 already covers 30.
  const SearchLimitArea a = keepSearchAreaValid({10, 10, 20, 60}, 320.0f, 240.0f, {40, 30});
  EXPECT_EQ(a.width, 40);
  EXPECT_EQ(a.height, 60);
}

TEST(SelectionRules, ANewTemplateGetsAnAreaOfItsSizeOnEachSideCutAtTheFrame) {
  struct Case {
    cv::Rect templ;
    int left, top, width, height;
  } cases[] = {
      {{100, 80, 24, 40}, 76, 40, 72, 120},    // inside: three times the template
      {{10, 5, 40, 30}, 0, 0, 90, 65},         // cut at the top left
      {{280, 200, 39, 39}, 241, 161, 78, 78},  // cut at the last column and row
  };
  for (const Case& c : cases) {
    const SearchLimitArea a = searchAreaAroundTemplate(c.templ, 320.0f, 240.0f);
    EXPECT_EQ(a.left, c.left);
    EXPECT_EQ(a.top, c.top);
    EXPECT_EQ(a.width, c.width);
    EXPECT_EQ(a.height, c.height);
    const SearchLimitArea kept = keepSearchAreaValid(a, 320.0f, 240.0f, c.templ.size());
    EXPECT_EQ(kept.width, a.width) << "the rules that keep it valid leave it alone";
    EXPECT_EQ(kept.height, a.height);
  }
}

TEST(SelectionRules, TemplateLimitsFollowTheDrawnWidth) {
  struct Case {
    TemplateLimits in;
    int width;
    TemplateLimits out;
  };
  // The minimum width is held between 10 and w - 10, the maximum above w + 10, and a refresh
  // period of 0 becomes 1. For w = 16, w - 10 = 6 goes below the floor of 10.
  for (const Case& c : {Case{{320, 21, 5}, 40, {320, 21, 5}},
                        Case{{50, 21, 5}, 40, {51, 21, 5}},    // at most w + 10: w + 11
                        Case{{320, 35, 0}, 40, {320, 30, 1}},  // above w - 10; no period
                        Case{{320, 5, 5}, 40, {320, 10, 5}},
                        Case{{320, 21, 5}, 16, {320, 6, 5}}}) {  // narrow: below 10
    const TemplateLimits l = keepTemplateLimitsInLine(c.in, c.width);
    EXPECT_EQ(l.maxWidth, c.out.maxWidth) << c.width;
    EXPECT_EQ(l.minWidth, c.out.minWidth) << c.width;
    EXPECT_EQ(l.refreshFrames, c.out.refreshFrames) << c.width;
  }
}

TEST(SelectionRules, OverlayOffsetAndMatchThreshold) {
  // The midpoint of the first two points, truncated ((100 + 141) / 2 = 120), minus the third point
  // gives (30, 30) and (-80, -50).
  EXPECT_EQ(overlayOffset({100, 80}, {140, 120}, {90, 70}), cv::Point(30, 30));
  EXPECT_EQ(overlayOffset({100, 80}, {141, 121}, {200, 150}), cv::Point(-80, -50));
  // The threshold is 1 - accuracy / 1000 plus 0.0000001, so 750 gives 0.2500001.
  EXPECT_EQ(matchThresholdFromAccuracy(0), 1.0000001f);
  EXPECT_EQ(matchThresholdFromAccuracy(1000), 0.0000001f);
  EXPECT_EQ(matchThresholdFromAccuracy(750), 0.2500001f);
}

}  // namespace
}  // namespace zv
