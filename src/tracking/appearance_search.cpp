#include "tracking/appearance_search.h"

#include <algorithm>
#include <cmath>
#include <map>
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
  // The squared norm of a window of a reduction. Summed over the window
  // until the sums have cost about what the integral of the squares would
  // (a search of the whole frame), then looked up in that integral.
  double windowSquares(int level, cv::Rect r) {
    cv::Mat& squares = squares_[level];
    if (squares.empty()) {
      double& spent = spent_[level];
      if (spent < kIntegralCost * static_cast<double>(at(level).total())) {
        spent += r.area();
        return cv::norm(at(level)(r), cv::NORM_L2SQR);
      }
      cv::Mat sums;
      cv::integral(at(level), sums, squares, CV_64F, CV_64F);
    }
    return integralSum(squares, r);
  }

 private:
  // The integral costs about this many window pixels a pixel of the image.
  static constexpr double kIntegralCost = 16.0;

  static double integralSum(const cv::Mat& squares, cv::Rect r) {
    const int channels = squares.channels();
    const double* top = squares.ptr<double>(r.y);
    const double* bottom = squares.ptr<double>(r.y + r.height);
    double sum = 0.0;
    for (int c = 0; c < channels; ++c) {
      const int left = r.x * channels + c, right = (r.x + r.width) * channels + c;
      sum += bottom[right] - bottom[left] - top[right] + top[left];
    }
    return std::max(sum, 0.0);
  }

  std::vector<cv::Mat> levels_;
  std::map<int, cv::Mat> squares_;
  std::map<int, double> spent_;  // the window pixels summed so far at each level
};

bool fits(cv::Size t, cv::Size part) {
  return !t.empty() && t.width <= part.width && t.height <= part.height;
}

// One template at one reduction, with its squared norm kept for the scores.
// A climb meets the same places again and again; each is scored once.
struct Level {
  Reductions& parts;
  int level;
  const cv::Mat& part;
  const cv::Mat& tmpl;
  double tmplSquares;
  cv::Point last;  // the last place the part offers
  mutable std::map<std::pair<int, int>, double> scored;

  Level(Reductions& images, Reductions& templates, int reduction)
      : parts(images),
        level(reduction),
        part(images.at(reduction)),
        tmpl(templates.at(reduction)),
        tmplSquares(cv::norm(tmpl, cv::NORM_L2SQR)),
        last(part.cols - tmpl.cols, part.rows - tmpl.rows) {}

  // The normalized squared difference at one place, as matchTemplate gives it.
  double score(cv::Point at) const {
    const auto known = scored.find({at.x, at.y});
    if (known != scored.end()) return known->second;
    const cv::Mat window = part(cv::Rect(at, tmpl.size()));
    const double diff = cv::norm(window, tmpl, cv::NORM_L2SQR);
    const double denominator =
        std::sqrt(tmplSquares * parts.windowSquares(level, {at, tmpl.size()}));
    const double s = denominator > 0.0 ? diff / denominator : diff > 0.0 ? 1.0 : 0.0;
    scored[{at.x, at.y}] = s;
    return s;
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

// A place followed down the reductions: where it stands, at which level.
struct Lead {
  int templateIndex = 0;
  int level = 0;
  bool hint = false;
  Scored scored;
};

// One template's places at the most reduced comparison, and the hints; a
// template small enough to be compared in full is compared at every place
// and gives its final lead.
std::vector<Lead> leadsOf(Reductions& parts, Reductions& tmpls, int index,
                          const std::vector<cv::Point>& hints, const AppearanceSearchOptions& o) {
  int top = coarseLevel(tmpls.at(0).size(), o);
  while (top > 0 && !fits(tmpls.at(top).size(), parts.at(top).size())) --top;
  const Level l(parts, tmpls, top);
  cv::Mat1f scores;
  cv::matchTemplate(parts.at(top), tmpls.at(top), scores, cv::TM_SQDIFF_NORMED);
  std::vector<Lead> leads;
  if (top == 0) {
    for (const cv::Point& p : lowestPlaces(scores, 1, {1, 1}))
      leads.push_back({index, 0, false, lowestAround(l, p, 1)});
    return leads;
  }
  const int scale = 1 << top;
  for (const cv::Point& h : hints)
    leads.push_back({index, top, true, lowestAround(l, l.clamped(h / scale), 1)});
  for (const cv::Point& p : lowestPlaces(scores, o.candidates, tmpls.at(top).size() / 2)) {
    auto near = [&](const Lead& q) {
      return std::abs(q.scored.at.x - p.x) <= 1 && std::abs(q.scored.at.y - p.y) <= 1;
    };
    if (std::none_of(leads.begin(), leads.end(), near))
      leads.push_back({index, top, false, lowestAround(l, p, 1)});
  }
  return leads;
}

// How many leads of any template go on to `level`: every one while the
// comparison is cheap, the best few at half resolution, the best one at full
// resolution (four times the cost of half); of the hints' places as many as
// there are hints, each with the template that matched it best.
int leadsKept(int level, bool hint, int hintCount, const AppearanceSearchOptions& o) {
  if (level >= 2) return std::numeric_limits<int>::max();
  if (hint) return hintCount;
  return level == 1 ? o.candidates : o.fullResolutionLeads;
}

// The leads at `level + 1` that go on to `level`, best first; the others
// are dropped.
void pruneLeads(std::vector<Lead>& leads, int level, int hintCount,
                const AppearanceSearchOptions& o) {
  std::stable_sort(leads.begin(), leads.end(),
                   [](const Lead& a, const Lead& b) { return a.scored.score < b.scored.score; });
  int kept[2] = {0, 0};
  std::vector<Lead> left;
  for (const Lead& lead : leads) {
    if (lead.level == level + 1 && kept[lead.hint]++ >= leadsKept(level, lead.hint, hintCount, o))
      continue;
    left.push_back(lead);
  }
  leads = left;
}

// Every lead followed down the reductions to full resolution, as far as it
// stays among the best.
void followLeads(std::vector<Lead>& leads, Reductions& parts, std::vector<Reductions>& tmpls,
                 int hintCount, const AppearanceSearchOptions& o) {
  int top = 0;
  for (const Lead& lead : leads) top = std::max(top, lead.level);
  for (int level = top - 1; level >= 0; --level) {
    pruneLeads(leads, level, hintCount, o);
    for (Lead& lead : leads) {
      if (lead.level != level + 1) continue;
      const Level l(parts, tmpls[lead.templateIndex], level);
      lead.scored = climb(l, l.clamped(lead.scored.at * 2));
      lead.level = level;
    }
  }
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
  std::vector<Reductions> tmpls;
  std::vector<Lead> leads;
  for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
    tmpls.emplace_back(templates[i]);
    if (!fits(templates[i].size(), part.size())) continue;
    for (const Lead& lead : leadsOf(parts, tmpls.back(), i, hints, o)) leads.push_back(lead);
  }
  followLeads(leads, parts, tmpls, static_cast<int>(hints.size()), o);
  for (const Lead& lead : leads) {
    const Scored& s = lead.scored;
    if (!(s.score < best.score)) continue;
    best.valid = true;
    best.score = s.score;
    best.at = s.at;
    best.fraction = s.fraction;
    best.templateIndex = lead.templateIndex;
    best.level = coarseLevel(templates[lead.templateIndex].size(), o);
  }
  if (!best.valid) return best;
  const cv::Mat& tmpl = templates[best.templateIndex];
  best.onBorder = best.at.x == 0 || best.at.y == 0 || best.at.x == part.cols - tmpl.cols ||
                  best.at.y == part.rows - tmpl.rows;
  return best;
}

}  // namespace zv
