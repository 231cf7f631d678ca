// Colorize: nearly colourless pixels whose brightness lies strictly inside a
// rule's band take the rule's colour, shifted by the pixel's own brightness
// difference so that shading survives. Rules apply in order, each to the
// colour the earlier rules left, always against the brightness of the
// unchanged frame.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace zv {

struct ColorizeRule {
  int blue = 0, green = 0, red = 0;  // the colour to paint
  int level = 0, range = 0;          // the band level - range < grey < level + range
  int own = 0;                       // the colour's own grey, (b + g + r) / 3
};

// The rules of the flat list of six ints per rule; a count larger than the
// list holds is cut to the list.
std::vector<ColorizeRule> colorizeRules(const std::vector<int>& flat, int count);

// Applies the rules to every pixel of `area` (clipped to the images) of
// `image`, whose brightness is read from the unchanged `frame` of the same
// size: each pixel's grey (B + G + R) / 3, in double precision kept as a
// float, as the unchanged frame has it. Being read from the frame itself, it
// needs no grid of a fixed size: frames of any size work.
void colorizeArea(cv::Mat& image, const cv::Mat& frame, cv::Rect area,
                  const std::vector<ColorizeRule>& rules, int greyLimit);

// The colorize picture of a frame: a copy with the rules applied in `area`.
cv::Mat colorize(const cv::Mat& frame, cv::Rect area, const std::vector<ColorizeRule>& rules,
                 int greyLimit);

}  // namespace zv
