// What the template selection draws over the selection frame in "video".
#pragma once

#include <opencv2/core.hpp>
#include <string>

namespace zv {

struct SelectionMarks {
  bool frameMarked = false;  // the frame is marked in the frames window
  cv::Rect centreBox;        // where its cross goes
  bool targetSet = false;
  cv::Point target;
  int corners = 0;   // 0 none, 1 the first, 2 both
  cv::Point first;   // the first corner
  cv::Point second;  // the second corner, or the pointer while there is none
  bool searchLimit = false;
  cv::Rect searchArea;          // drawn from (x, y) to (x + width, y + height)
  std::string searchAreaLabel;  // written at the area's top left corner
  int frameHeight = 0;          // the prompt sits near the bottom while a corner is missing
};

// The red cross of a marked frame, the red target cross, the green rubber
// band of the template with its centre mark, the green search limit area with
// its label, and
// the prompt "select template via 2 left clicks".
void drawSelectionMarks(cv::Mat& display, const SelectionMarks& marks);

// The green search limit area, drawn from (x, y) to (x + width, y + height),
// with its label at the top left corner.
void drawSearchArea(cv::Mat& display, const cv::Rect& area, const std::string& label);

}  // namespace zv
