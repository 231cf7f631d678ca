#include "tracking/appearance_search.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "effects/subpixel_match.h"

namespace zv {

namespace {

// An image at each reduction, made as far as it is asked for.
class Reductions {
 public:
  explicit Reductions(const cv::Mat& image) { levels_.push_back(image); }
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

bool fits(cv::Size t, cv::Size part) {
  return !t.empty() && t.width <= part.width && t.height <= part.height;
}

// One template at one reduction, with its squared norm kept for the scores.
struct Level {
  const cv::Mat& part;
  const cv::Mat& tmpl;
  double tmplSquares;
  cv::Point last;  // the last place the part offers

  Level(const cv::Mat& p, const cv::Mat& t)
      : part(p),
        tmpl(t),
        tmplSquares(cv::norm(t, cv::NORM_L2SQR)),
        last(p.cols - t.cols, p.rows - t.rows) {}

  // The normalized squared difference at one place, as matchTemplate gives it.
  double score(cv::Point at) const {
    const cv::Mat window = part(cv::Rect(at, tmpl.size()));
    const double diff = cv::norm(window, tmpl, cv::NORM_L2SQR);
    const double denominator = std::sqrt(tmplSquares * cv::norm(window, cv::NORM_L2SQR));
    if (denominator > 0.0) return diff / denominator;
    return diff > 0.0 ? 1.0 : 0.0;
  }
  cv::Point clamped(cv::Point p) const {
    return {std::clamp(p.x, 0, last.x), std::clamp(p.y, 0, last.y)};
  }
};

struct Scored {
  double score = std::numeric_limits<double>::max();
  cv::Point at;
  cv::Point2d fraction;
};

// The lowest score within the radius of `around`, and the fraction of a pixel
// from the scores beside it where both were taken.
Scored lowestAround(const Level& l, cv::Point around, int radius) {
  const int side = 2 * radius + 1;
  std::vector<double> scores(side * side, std::numeric_limits<double>::max());
  // The middle first: where the scores are flat it keeps its place.
  Scored best{l.score(around), around, {}};
  scores[radius * side + radius] = best.score;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const cv::Point p = around + cv::Point(dx, dy);
      if ((dx == 0 && dy == 0) || p != l.clamped(p)) continue;
      const double s = l.score(p);
      scores[(dy + radius) * side + dx + radius] = s;
      if (s < best.score) best = {s, p, {}};
    }
  const cv::Point c = best.at - around + cv::Point(radius, radius);
  auto at = [&](int x, int y) { return scores[y * side + x]; };
  constexpr double kNone = std::numeric_limits<double>::max();
  if (c.x > 0 && c.x + 1 < side && at(c.x - 1, c.y) < kNone && at(c.x + 1, c.y) < kNone)
    best.fraction.x =
        peakFraction(at(c.x - 1, c.y), best.score, at(c.x + 1, c.y), CostShape::kSquared);
  if (c.y > 0 && c.y + 1 < side && at(c.x, c.y - 1) < kNone && at(c.x, c.y + 1) < kNone)
    best.fraction.y =
        peakFraction(at(c.x, c.y - 1), best.score, at(c.x, c.y + 1), CostShape::kSquared);
  return best;
}

// From a place down the slope of the scores to the lowest place near it, a
// pixel at a time: a place doubled from a coarser reduction lies within a
// pixel or two of its lowest place at the finer one.
Scored climb(const Level& l, cv::Point from) {
  Scored s = lowestAround(l, from, 1);
  for (int move = 0; move < 4 && s.at != from; ++move) {
    from = s.at;
    s = lowestAround(l, from, 1);
  }
  return s;
}

// One template: the lowest places of the most reduced comparison (and the
// hints), each followed down the reductions to full resolution.
Scored searchOne(Reductions& parts, const cv::Mat& tmpl, const std::vector<cv::Point>& hints,
                 const AppearanceSearchOptions& o) {
  int top = coarseLevel(tmpl.size(), o);
  Reductions tmpls(tmpl);
  while (top > 0 && !fits(tmpls.at(top).size(), parts.at(top).size())) --top;
  const int scale = 1 << top;
  std::vector<cv::Point> starts;
  for (const cv::Point& h : hints) starts.push_back({h.x / scale, h.y / scale});
  if (top > 0) {
    cv::Mat1f scores;
    cv::matchTemplate(parts.at(top), tmpls.at(top), scores, cv::TM_SQDIFF_NORMED);
    for (const cv::Point& p : lowestPlaces(scores, o.candidates, tmpls.at(top).size() / 2)) {
      auto near = [&](cv::Point q) { return std::abs(q.x - p.x) <= 1 && std::abs(q.y - p.y) <= 1; };
      if (std::none_of(starts.begin(), starts.end(), near)) starts.push_back(p);
    }
  } else {
    // Small enough to compare every place at full resolution.
    cv::Mat1f scores;
    cv::matchTemplate(parts.at(0), tmpl, scores, cv::TM_SQDIFF_NORMED);
    starts = lowestPlaces(scores, 1, {1, 1});
  }
  Scored best;
  for (cv::Point p : starts) {
    Scored s;
    for (int level = top; level >= 0; --level) {
      const Level l(parts.at(level), tmpls.at(level));
      if (level < top) p *= 2;
      s = level == top ? lowestAround(l, l.clamped(p), 1) : climb(l, l.clamped(p));
      p = s.at;
    }
    if (s.score < best.score) best = s;
  }
  return best;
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
  Reductions parts(part);
  for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
    const cv::Mat& tmpl = templates[i];
    if (!fits(tmpl.size(), part.size())) continue;
    const Scored s = searchOne(parts, tmpl, hints, o);
    if (!(s.score < best.score)) continue;
    best.valid = true;
    best.score = s.score;
    best.at = s.at;
    best.fraction = s.fraction;
    best.templateIndex = i;
    best.level = coarseLevel(tmpl.size(), o);
  }
  if (!best.valid) return best;
  const cv::Mat& tmpl = templates[best.templateIndex];
  best.onBorder = best.at.x == 0 || best.at.y == 0 || best.at.x == part.cols - tmpl.cols ||
                  best.at.y == part.rows - tmpl.rows;
  return best;
}

}  // namespace zv
