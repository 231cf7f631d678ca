/*
 * Pairs followed boxes with found boxes by overlap. The two measures are the plain intersection
 * over union and the share of the found box inside an area. pairByOverlap scores every pair with
 * the measure it is given, sorts the pairs by score and takes them greedily, so each index is used
 * once at most.
 */
#include "tracking/box_overlap.h"

#include <algorithm>
#include <tuple>

namespace zv {

// For two empty boxes the union is 0, so the result is 0 and never a division by zero.
double boxOverlap(const cv::Rect& a, const cv::Rect& b) {
  const double common = (a & b).area();
  const double joined = static_cast<double>(a.area()) + b.area() - common;
  return joined > 0 ? common / joined : 0.0;
}

double shareInside(const cv::Rect& area, const cv::Rect& found) {
  // An empty found box gets 0, whatever the area.
  return found.area() > 0 ? static_cast<double>((area & found).area()) / found.area() : 0.0;
}

std::vector<BoxPair> pairByOverlap(const std::vector<cv::Rect>& followed,
                                   const std::vector<cv::Rect>& found, double leastOverlap,
                                   BoxMeasure measure) {
  std::vector<std::tuple<double, int, int>> candidates;
  // Zero overlaps are dropped even when leastOverlap is 0 or below, so boxes apart never pair.
  for (int i = 0; i < static_cast<int>(followed.size()); ++i)
    for (int j = 0; j < static_cast<int>(found.size()); ++j)
      if (const double o = measure(followed[i], found[j]); o >= leastOverlap && o > 0)
        candidates.emplace_back(o, i, j);
  // Largest overlap first; equal overlaps in the order of the lists.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
  std::vector<bool> followedTaken(followed.size()), foundTaken(found.size());
  std::vector<BoxPair> pairs;
  // Greedy pairing. Suppose A overlaps X by 0.8 and Y by 0.5, and B overlaps X by 0.6. A takes X
  // first; then B–X and A–Y are skipped because X and A are taken, so B stays unpaired.
  for (const auto& [overlap, i, j] : candidates) {
    if (followedTaken[i] || foundTaken[j]) continue;
    followedTaken[i] = foundTaken[j] = true;
    pairs.push_back({i, j});
  }
  return pairs;
}

}  // namespace zv
