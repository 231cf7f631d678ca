// The search of a part of a frame, from the template tracker's search
// window up to the whole frame, for an object's appearance, coarse to fine:
// the part and the templates are first compared at a reduced resolution,
// where the comparison costs a small part of the full one; the best few
// places found there (with any places the caller already suspects) are
// followed down to half resolution, and the best of them, of any template,
// with the suspected places, on to full resolution. A lost object is searched for
// this way with several templates at once: the first one and the recent good
// ones, so that a template that drifted while the object went out of sight
// does not decide alone.
//
// The score is that of the template tracker: normalized squared differences
// at full resolution, 0 a perfect match, 1 the worst.
#pragma once

#include <limits>
#include <opencv2/core.hpp>
#include <vector>

namespace zv {

struct AppearanceSearchOptions {
  int candidates = 3;    // places per template kept from the reduced comparison
  int smallestSide = 8;  // a reduced template keeps at least this many pixels a side
  int largestLevel = 3;  // at most 2^3 = 8 times smaller
  // The places, of all templates, followed from half to full resolution
  // besides the hints: the best ones at half resolution.
  int fullResolutionLeads = 1;
};

struct AppearanceMatch {
  bool valid = false;  // some template fitted into the part
  double score = std::numeric_limits<double>::max();
  cv::Point at;            // the template's top-left corner in the part
  cv::Point2d fraction;    // how far the true minimum lies off `at`
  bool onBorder = false;   // `at` lies on the border of the places the part offers
  int templateIndex = -1;  // which of the templates matched best
  int level = 0;           // the reduction of the coarse comparison: 2^level
};

// The best place of any of `templates` (8-bit BGR, each at most the part's
// size) in `part`. `hints` are top-left corners in the part that are always
// compared at full resolution (the object's last place, for example).
AppearanceMatch searchAppearance(const cv::Mat& part, const std::vector<cv::Mat>& templates,
                                 const std::vector<cv::Point>& hints = {},
                                 const AppearanceSearchOptions& options = {});

// The number of halvings that keeps a template of `size` at least
// `smallestSide` pixels a side, at most `largestLevel`.
int coarseLevel(cv::Size size, const AppearanceSearchOptions& options = {});

// The places of the `count` lowest scores of `scores`, each at least
// `apart` pixels (along x or y) from the ones before it.
std::vector<cv::Point> lowestPlaces(const cv::Mat1f& scores, int count, cv::Size apart);

}  // namespace zv
