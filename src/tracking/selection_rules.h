// The rules that keep the settings of the template selection consistent with
// the frame and the drawn template, applied once per selection pass.
#pragma once

#include <opencv2/core.hpp>

namespace zv {

struct SearchLimitArea {
  int left = 0, top = 0, width = 0, height = 0;
};

// An area reaching past the frame's last column (row) loses one pixel of
// width (height) per pass, so that an oversized area visibly shrinks until it
// fits; an area narrower or lower than the template grows to the template's
// size at once. templ is empty while no template is drawn.
SearchLimitArea keepSearchAreaValid(SearchLimitArea area, float frameWidth, float frameHeight,
                                    cv::Size templ);

// The search limit area a newly drawn template starts with: the template
// with a margin of its own width and height on each side, cut at the frame's
// last column and row, so that the object is found on its way out of the
// template without a slider being touched.
SearchLimitArea searchAreaAroundTemplate(cv::Rect templ, float frameWidth, float frameHeight);

struct TemplateLimits {
  int maxWidth = 0, minWidth = 0, refreshFrames = 0;
};

// The enlarged template may grow at least 11 pixels past the drawn width and
// the reduced one shrink to 10 pixels below it (never below 10 pixels wide
// unless the template itself is narrower); at least one refresh period.
TemplateLimits keepTemplateLimitsInLine(TemplateLimits limits, int templateWidth);

// The offset from the chosen point to the centre of the template (x1, y1) -
// (x2, y2): what an overlay run keeps as its TargetPoint.
cv::Point overlayOffset(cv::Point first, cv::Point second, cv::Point chosen);

// (1000 - accuracy) * 0.001 + 0.0000001 in double, kept as float.
float matchThresholdFromAccuracy(int matchAccuracy);

}  // namespace zv
