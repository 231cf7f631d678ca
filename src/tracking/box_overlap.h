// Which boxes of two lists show the same object: the detector's boxes of a
// frame against the boxes of the objects already followed. Two boxes are of
// one object when a measure of their overlap reaches a least value: the
// intersection over union for a box a tracker measured, or the part of a
// found box that lies inside the area where a lost object may be. Each box
// pairs with one box of the other list at most, the pairs of the largest
// overlap first, so that two objects side by side keep their own boxes.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace zv {

// Intersection over union: 0 for boxes apart, 1 for the same box.
double boxOverlap(const cv::Rect& a, const cv::Rect& b);

struct BoxPair {
  int followed = -1;  // index in the followed boxes
  int found = -1;     // index in the found boxes
};

// The part of `found` that lies inside `area`: 1 for a box wholly inside.
double shareInside(const cv::Rect& area, const cv::Rect& found);

using BoxMeasure = double (*)(const cv::Rect& followed, const cv::Rect& found);

// The pairs, largest overlap first; a box in no pair is left out.
std::vector<BoxPair> pairByOverlap(const std::vector<cv::Rect>& followed,
                                   const std::vector<cv::Rect>& found, double leastOverlap,
                                   BoxMeasure measure = boxOverlap);

}  // namespace zv
