#include "tracking/matcher_search.h"

#include <algorithm>
#include <cmath>

#include "effects/subpixel_match.h"
#include "tracking/appearance_search.h"

namespace zv {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Best {
  double sum = 0.0;
  cv::Point at;
};

cv::Point rotateWith(cv::Point sample, cv::Size templ, double c, double s) {
  const int dx = sample.x - templ.width / 2;
  const int dy = templ.height / 2 - sample.y;
  if (std::sqrt(static_cast<double>(dx * dx + dy * dy)) <= 10.0) return sample;
  const int rx = static_cast<int>(std::round(dx * c - dy * s));
  const int ry = static_cast<int>(std::round(dx * s + dy * c));
  return {templ.width / 2 + rx, templ.height / 2 - ry};
}

class Searcher {
 public:
  Searcher(const cv::Mat& frame, const MatcherOptions& o, MatcherState& s)
      : frame_(frame), o_(o), s_(s) {
    n_ = static_cast<int>(s.samples.size());
    none_ = n_ * 256.0 + 1.0;
    w_ = std::min(s.windowWidth, s.windowGrey.cols);
    h_ = std::min(s.windowHeight, s.windowGrey.rows);
    tmpl_ = {s.templateWidth, s.templateHeight};
    s2_ = s.searchStep;
  }

  SearchOutcome run();

 private:
  bool valid(cv::Point p, cv::Size t) const {
    return p.x >= 0 && p.y >= 0 && p.x < w_ - t.width && p.y < h_ - t.height;
  }
  double mean(double sum) const { return sum / n_; }
  // Evaluates a valid candidate with the template's own list; an earlier
  // candidate keeps its place on equal sums.
  double consider(Best& b, cv::Point p) const {
    const double sum = sadAt(s_, s_.greyLists[0].get(), p.x, p.y);
    if (sum < b.sum) b = {sum, p};
    return sum;
  }
  bool inBound(cv::Point p, cv::Point dir) const {
    if (dir.y < 0) return p.y >= 0;
    if (dir.y > 0) return p.y < h_ - tmpl_.height;
    if (dir.x < 0) return p.x >= 0;
    return p.x < w_ - tmpl_.width;
  }
  void scan(Best& b, cv::Point p, cv::Point dir, bool earlyStop) const;
  void pass(Best& b, cv::Point start, bool earlyStop) const;
  Best coarse() const;
  Best wholeFrame();
  Best refine(cv::Point around) const;
  // Where the template's corner lay on the last frame, in the window.
  cv::Point lastPlace() const {
    return s_.trackedPoint - cv::Point(s_.windowX, s_.windowY) -
           cv::Point(tmpl_.width / 2, tmpl_.height / 2);
  }
  Best scaleSearch(cv::Point around, cv::Size& object);
  void rotationSearch(cv::Point cross, double bestUnrotated);
  void rotationCandidate(Best& b, cv::Point p);
  void setResult(cv::Point at, cv::Size object, double sum);

  const cv::Mat& frame_;
  const MatcherOptions& o_;
  MatcherState& s_;
  int n_ = 0;
  double none_ = 0.0;
  int w_ = 0, h_ = 0;
  cv::Size tmpl_;
  int s2_ = 1;
};

// One line scan; with the early stop it ends as soon as the mean error of the
// last candidate is more than one grey level above the one before.
void Searcher::scan(Best& b, cv::Point p, cv::Point dir, bool earlyStop) const {
  double last = 257.0, before = 257.0;
  for (; inBound(p, dir); p += dir * s2_) {
    if (earlyStop && last > before + 1.0) return;
    if (!valid(p, tmpl_)) continue;
    before = last;
    last = mean(consider(b, p));
  }
}

// Up and down the column of the start, then along the row of the best so far.
void Searcher::pass(Best& b, cv::Point start, bool earlyStop) const {
  scan(b, start, {0, -1}, earlyStop);
  scan(b, start + cv::Point(0, 1), {0, 1}, earlyStop);
  scan(b, {start.x, b.at.y}, {-1, 0}, earlyStop);
  scan(b, {start.x + 1, b.at.y}, {1, 0}, earlyStop);
}

// The coarse search over the candidates of the search spacing.
Best Searcher::coarse() const {
  Best b{none_, {0, 0}};
  if (!o_.lineSearchOn) {
    for (int y = 0; y < h_ - tmpl_.height; y += s2_)
      for (int x = 0; x < w_ - tmpl_.width; x += s2_) consider(b, {x, y});
    return b;
  }
  if (!s_.LostLastFrame) {
    pass(b,
         {static_cast<int>(s_.windowWidth * 0.5 - tmpl_.width * 0.5),
          static_cast<int>(s_.windowHeight * 0.5 - tmpl_.height * 0.5)},
         true);
    pass(b, b.at, true);
    return b;
  }
  const cv::Point tracked = s_.trackedPoint - cv::Point(s_.windowX, s_.windowY);
  pass(b,
       {static_cast<int>(tracked.x - tmpl_.width * 0.5),
        static_cast<int>(tracked.y - tmpl_.height * 0.5)},
       false);
  const cv::Point second = b.at;
  pass(b, second, false);
  scan(b, second, {-1, 0}, false);
  scan(b, second + cv::Point(1, 0), {1, 0}, false);
  scan(b, {b.at.x, second.y}, {0, -1}, false);
  scan(b, {b.at.x, second.y + 1}, {0, 1}, false);
  return b;
}

// The whole frame, coarse to fine, for the current and the remembered
// templates (see appearance_search.h); the object's last place is always
// compared at full resolution. The best place is then refined by the
// matcher's own error with the template that matched there.
Best Searcher::wholeFrame() {
  Best b{none_, {0, 0}};
  const cv::Rect part = cv::Rect(s_.windowX, s_.windowY, w_, h_) & cv::Rect({}, frame_.size());
  std::vector<cv::Point> hints;
  if (s_.firstStepDone)
    hints.push_back(s_.trackedPoint - part.tl() - cv::Point(tmpl_.width / 2, tmpl_.height / 2));
  const AppearanceMatch a = searchAppearance(frame_(part), s_.appearances, hints);
  if (!a.valid) return b;
  s_.appearanceWinner = a.templateIndex;
  const float* list =
      a.templateIndex == 0 ? s_.greyLists[0].get() : s_.appearanceGrey[a.templateIndex].data();
  for (int y = a.at.y - 2; y <= a.at.y + 2; ++y)
    for (int x = a.at.x - 2; x <= a.at.x + 2; ++x) {
      if (!valid({x, y}, tmpl_)) continue;
      const double sum = sadAt(s_, list, x, y);
      if (sum < b.sum) b = {sum, {x, y}};
    }
  return b;
}

// Every position within one search step, at one pixel.
Best Searcher::refine(cv::Point around) const {
  Best b{none_, around};
  for (int y = around.y - s2_; y <= around.y + s2_; ++y)
    for (int x = around.x - s2_; x <= around.x + s2_; ++x)
      if (valid({x, y}, tmpl_)) consider(b, {x, y});
  return b;
}

// The own size around the coarse best, then each scaled copy at the
// 3 x 3 positions that keep its centre on the coarse best.
Best Searcher::scaleSearch(cv::Point around, cv::Size& object) {
  Best b = refine(around);
  object = tmpl_;
  for (int i = 0; i < kScaledCopies; ++i) {
    if (!s_.copyUsable[i]) continue;
    const cv::Size c = s_.copySizes[i];
    const cv::Point centre(around.x - static_cast<int>((c.width - tmpl_.width) * 0.5),
                           around.y - static_cast<int>((c.height - tmpl_.height) * 0.5));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const cv::Point p = centre + cv::Point(dx, dy);
        if (!valid(p, c)) continue;
        const double sum = sadAt(s_, s_.greyLists[i + 1].get(), p.x, p.y);
        if (sum < b.sum) {
          b = {sum, p};
          object = c;
          s_.ChosenScale = i % 2 == 0 ? 2 : 3;
        }
      }
  }
  return b;
}

// One candidate position, matched with the template turned by 2, 4, 6 ...
// degrees (at most rotationSteps turns of 2 degrees) one way, then the other
// way; each way stops at the first turn whose mean difference is larger than
// that of the turn before it.
void Searcher::rotationCandidate(Best& b, cv::Point p) {
  const double hw = (s_.RotBoxWidth - tmpl_.width) * 0.5 + 1;
  const double hh = (s_.RotBoxHeight - tmpl_.height) * 0.5 + 1;
  if (!(hh < p.y && p.y < s_.windowHeight - s_.RotBoxHeight - 1 && hw < p.x &&
        p.x < s_.windowWidth - s_.RotBoxWidth - 1))
    return;
  double previous = 257.0;
  for (int dir : {1, -1}) {
    for (int n = 1; n <= s_.rotationSteps; ++n) {
      const double sum = rotatedSadAt(frame_, s_, dir * n * 2.0, p.x, p.y);
      if (sum < b.sum) {
        b = {sum, p};
        s_.rotatedBest = p;
        s_.RotationDir = dir;
        s_.RotationStep = n;
      }
      const double m = mean(sum);
      const bool worse = m > previous;
      previous = m;
      if (worse) break;
    }
  }
}

void Searcher::rotationSearch(cv::Point cross, double bestUnrotated) {
  Best b{none_, s_.rotatedBest};
  for (int y = cross.y; y >= cross.y - s2_; --y) rotationCandidate(b, {cross.x, y});
  for (int y = cross.y + 1; y <= cross.y + s2_; ++y) rotationCandidate(b, {cross.x, y});
  const int row = s_.rotatedBest.y;
  for (int x = cross.x; x >= cross.x - s2_; --x) rotationCandidate(b, {x, row});
  for (int x = cross.x + 1; x <= cross.x + s2_; ++x) rotationCandidate(b, {x, row});
  if (bestUnrotated <= b.sum) return;
  s_.ChosenScale = 4;
  setResult(b.at, tmpl_, b.sum);
}

void Searcher::setResult(cv::Point at, cv::Size object, double sum) {
  s_.ObjectLeft = at.x;
  s_.ObjectTop = at.y;
  s_.ObjectWidth = object.width;
  s_.ObjectHeight = object.height;
  s_.trackedPoint = {static_cast<int>(object.width * 0.5 + at.x),
                     static_cast<int>(object.height * 0.5 + at.y)};
  s_.MatchError = static_cast<float>(sum / (n_ * 256.0));
}

SearchOutcome Searcher::run() {
  SearchOutcome out;
  s_.previousPoint = s_.trackedPoint;
  s_.ChosenScale = 1;
  s_.ObjectLeft = s_.ObjectTop = 0;
  s_.ObjectWidth = tmpl_.width;
  s_.ObjectHeight = tmpl_.height;
  if (n_ == 0) return out;
  const bool zoom = o_.zoomMode == 1 || o_.zoomMode == 2;
  const bool whole = s_.wholeFrameSearch;
  Best b = whole ? wholeFrame() : coarse();
  // With zoom and no lost object the scale search refines; the search of the
  // whole frame is refined already.
  if (!zoom || s_.LostLastFrame || !o_.searchLimitOn) {
    Best fine = (!zoom || s_.LostLastFrame) ? (whole ? b : refine(b.at)) : Best{none_, b.at};
    // The object's last place is refined as well: on a fine texture the
    // error valley is narrower than the coarse step, and a coarse grid that
    // misses it may rank a place elsewhere first.
    if (!zoom && !whole && !s_.LostLastFrame) {
      const Best near = refine(lastPlace());
      if (near.sum < fine.sum) fine = near;
    }
    if (fine.sum >= n_ * 256.0) return out;
    b = fine;
    setResult(b.at, tmpl_, b.sum);
    out.valid = true;
  }
  // Scale and rotation search need the search limit; an object found again
  // over the whole frame is placed at the current size, and the next window
  // compares the sizes.
  if (!zoom || !o_.searchLimitOn || whole || !(s_.MatchError < o_.matchThreshold)) return out;
  cv::Size object;
  const Best scaled = scaleSearch(b.at, object);
  out.valid = scaled.sum < none_;
  if (!out.valid) return out;
  setResult(scaled.at, object, scaled.sum);
  if (o_.zoomMode == 2) rotationSearch(b.at, scaled.sum);
  return out;
}

}  // namespace

cv::Point rotateSample(cv::Point sample, cv::Size templ, double degrees) {
  const double t = degrees * kPi / 180.0;
  return rotateWith(sample, templ, std::cos(t), std::sin(t));
}

double sadAt(const MatcherState& s, const float* list, int x, int y) {
  const float* g = s.windowGrey.ptr<float>(y) + x;
  const int* index = s.sampleIndex.data();
  const int n = static_cast<int>(s.sampleIndex.size());
  double sum = 0.0;
  for (int k = 0; k < n; ++k) sum += std::fabs(g[index[k]] - list[k]);
  return sum;
}

double rotatedSadAt(const cv::Mat& frame, const MatcherState& s, double degrees, int x, int y) {
  const double t = degrees * kPi / 180.0;
  const double c = std::cos(t), sn = std::sin(t);
  const cv::Size templ(s.templateWidth, s.templateHeight);
  const float* list = s.greyLists[0].get();
  double sum = 0.0;
  for (std::size_t k = 0; k < s.samples.size(); ++k) {
    const cv::Point p = rotateWith(s.samples[k], templ, c, sn);
    const int fx = std::clamp(s.windowX + x + p.x, 0, frame.cols - 1);
    const int fy = std::clamp(s.windowY + y + p.y, 0, frame.rows - 1);
    const cv::Vec3b& px = frame.at<cv::Vec3b>(fy, fx);
    sum += std::fabs((px[0] + px[1] + px[2]) / 3.0 - list[k]);
  }
  return sum;
}

cv::Point2d matchFraction(const MatcherState& s) {
  const float* list = s.greyLists[0].get();
  const cv::Size window(std::min(s.windowWidth, s.windowGrey.cols),
                        std::min(s.windowHeight, s.windowGrey.rows));
  auto inside = [&](int x, int y) {
    return x >= 0 && y >= 0 && x + s.templateWidth <= window.width &&
           y + s.templateHeight <= window.height;
  };
  const int x = s.ObjectLeft, y = s.ObjectTop;
  cv::Point2d f;
  if (s.samples.empty() || !inside(x, y)) return f;
  const double at = sadAt(s, list, x, y);
  if (inside(x - 1, y) && inside(x + 1, y))
    f.x =
        peakFraction(sadAt(s, list, x - 1, y), at, sadAt(s, list, x + 1, y), CostShape::kAbsolute);
  if (inside(x, y - 1) && inside(x, y + 1))
    f.y =
        peakFraction(sadAt(s, list, x, y - 1), at, sadAt(s, list, x, y + 1), CostShape::kAbsolute);
  return f;
}

SearchOutcome searchObject(const cv::Mat& frame, const MatcherOptions& options,
                           MatcherState& state) {
  return Searcher(frame, options, state).run();
}

}  // namespace zv
