#include "tracking/appearance_search.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "effects/subpixel_match.h"

namespace zv {

namespace {

// The part at each reduction, made once per search and shared by the
// templates.
class Reductions {
 public:
  explicit Reductions(const cv::Mat& part) { levels_.push_back(part); }
  const cv::Mat& at(int level) {
    while (static_cast<int>(levels_.size()) <= level) {
      cv::Mat next;
      cv::pyrDown(levels_.back(), next);
      levels_.push_back(next);
    }
    return levels_[level];
  }

 private:
  std::vector<cv::Mat> levels_;
};

cv::Mat reducedBy(const cv::Mat& image, int level) {
  cv::Mat out = image;
  for (int i = 0; i < level; ++i) cv::pyrDown(out, out);
  return out;
}

bool fits(cv::Size t, cv::Size part) {
  return !t.empty() && t.width <= part.width && t.height <= part.height;
}

struct Scored {
  double score = std::numeric_limits<double>::max();
  cv::Point at;
};

// Full-resolution scores of the places within `radius` of `around` (clipped
// to the places the part offers); the lowest of them.
Scored refineAround(const cv::Mat& part, const cv::Mat& tmpl, cv::Point around, int radius) {
  const cv::Point last(part.cols - tmpl.cols, part.rows - tmpl.rows);
  const cv::Point from(std::clamp(around.x - radius, 0, last.x),
                       std::clamp(around.y - radius, 0, last.y));
  const cv::Point to(std::clamp(around.x + radius, 0, last.x),
                     std::clamp(around.y + radius, 0, last.y));
  const cv::Rect area(from, cv::Size(to.x - from.x + tmpl.cols, to.y - from.y + tmpl.rows));
  cv::Mat1f scores;
  cv::matchTemplate(part(area), tmpl, scores, cv::TM_SQDIFF_NORMED);
  Scored s;
  cv::minMaxLoc(scores, &s.score, nullptr, &s.at);
  s.at += from;
  return s;
}

// The places of one template worth a full-resolution look: the lowest ones
// of the reduced comparison, scaled back, and the hints.
std::vector<cv::Point> coarsePlaces(Reductions& reductions, const cv::Mat& tmpl, int level,
                                    const std::vector<cv::Point>& hints,
                                    const AppearanceSearchOptions& o) {
  std::vector<cv::Point> places = hints;
  const cv::Mat small = reducedBy(tmpl, level);
  const cv::Mat& part = reductions.at(level);
  if (!fits(small.size(), part.size())) return places;
  cv::Mat1f scores;
  cv::matchTemplate(part, small, scores, cv::TM_SQDIFF_NORMED);
  const int scale = 1 << level;
  for (const cv::Point& p : lowestPlaces(scores, o.candidates, small.size() / 2))
    places.push_back(p * scale);
  return places;
}

// The fraction of a pixel from the full-resolution scores beside `at`; 0
// along an axis where a neighbour lies outside the part.
cv::Point2d fractionAt(const cv::Mat& part, const cv::Mat& tmpl, cv::Point at) {
  cv::Point2d f;
  const cv::Rect places(0, 0, part.cols - tmpl.cols + 1, part.rows - tmpl.rows + 1);
  auto score = [&](cv::Point p) {
    cv::Mat1f s;
    cv::matchTemplate(part(cv::Rect(p, tmpl.size())), tmpl, s, cv::TM_SQDIFF_NORMED);
    return static_cast<double>(s(0, 0));
  };
  const double mid = score(at);
  const cv::Point dx(1, 0), dy(0, 1);
  if (places.contains(at - dx) && places.contains(at + dx))
    f.x = peakFraction(score(at - dx), mid, score(at + dx), CostShape::kSquared);
  if (places.contains(at - dy) && places.contains(at + dy))
    f.y = peakFraction(score(at - dy), mid, score(at + dy), CostShape::kSquared);
  return f;
}

}  // namespace

int coarseLevel(cv::Size size, const AppearanceSearchOptions& o) {
  int level = 0;
  while (level < o.largestLevel &&
         std::min(size.width, size.height) >> (level + 1) >= o.smallestSide)
    ++level;
  return level;
}

std::vector<cv::Point> lowestPlaces(const cv::Mat1f& scores, int count, cv::Size apart) {
  std::vector<cv::Point> places;
  cv::Mat1f left = scores.clone();
  const cv::Rect whole(0, 0, left.cols, left.rows);
  for (int k = 0; k < count; ++k) {
    double low = 0.0;
    cv::Point at;
    cv::minMaxLoc(left, &low, nullptr, &at);
    if (low >= std::numeric_limits<float>::max()) break;
    places.push_back(at);
    const cv::Rect near(at.x - apart.width, at.y - apart.height, 2 * apart.width + 1,
                        2 * apart.height + 1);
    left(near & whole).setTo(std::numeric_limits<float>::max());
  }
  return places;
}

AppearanceMatch searchAppearance(const cv::Mat& part, const std::vector<cv::Mat>& templates,
                                 const std::vector<cv::Point>& hints,
                                 const AppearanceSearchOptions& o) {
  AppearanceMatch best;
  Reductions reductions(part);
  for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
    const cv::Mat& tmpl = templates[i];
    if (!fits(tmpl.size(), part.size())) continue;
    const int level = coarseLevel(tmpl.size(), o);
    // The reduced comparison may be off by a reduced pixel either way; one at
    // full resolution is exact already.
    const int radius = level == 0 ? 0 : (1 << level) + 1;
    for (const cv::Point& p : coarsePlaces(reductions, tmpl, level, hints, o)) {
      const Scored s = refineAround(part, tmpl, p, radius);
      if (s.score < best.score) {
        best.valid = true;
        best.score = s.score;
        best.at = s.at;
        best.templateIndex = i;
        best.level = level;
      }
    }
  }
  if (!best.valid) return best;
  const cv::Mat& tmpl = templates[best.templateIndex];
  best.fraction = fractionAt(part, tmpl, best.at);
  best.onBorder = best.at.x == 0 || best.at.y == 0 || best.at.x == part.cols - tmpl.cols ||
                  best.at.y == part.rows - tmpl.rows;
  return best;
}

}  // namespace zv
