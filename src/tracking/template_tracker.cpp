#include "tracking/template_tracker.h"

#include <algorithm>
#include <limits>
#include <opencv2/imgproc.hpp>

#include "effects/subpixel_match.h"
#include "tracking/appearance_search.h"
#include "tracking/lost_rule.h"

namespace zv {

namespace {

using Options = TemplateTrackOptions;
using State = TemplateTrackState;

// A template that cannot be compared (none made yet, or larger than the
// searched part) gets this score, so it never wins and counts as lost.
constexpr double kNoScore = std::numeric_limits<double>::max();

struct Match {
  double score = kNoScore;
  cv::Point at;
  cv::Point2d fraction;   // how far the true minimum lies off `at`
  bool onBorder = false;  // `at` lies on the border of the score map
};

// The fraction of a pixel from the scores beside the best one; 0 along an
// axis where the best lies on the border of the score map.
cv::Point2d scoreFraction(const cv::Mat1f& scores, cv::Point at) {
  cv::Point2d f;
  const float mid = scores(at);
  if (at.x > 0 && at.x + 1 < scores.cols)
    f.x = peakFraction(scores(at.y, at.x - 1), mid, scores(at.y, at.x + 1), CostShape::kSquared);
  if (at.y > 0 && at.y + 1 < scores.rows)
    f.y = peakFraction(scores(at.y - 1, at.x), mid, scores(at.y + 1, at.x), CostShape::kSquared);
  return f;
}

Match matchIn(const cv::Mat& region, const cv::Mat& tmpl) {
  Match m;
  if (tmpl.empty() || tmpl.cols > region.cols || tmpl.rows > region.rows) return m;
  cv::Mat1f scores;
  cv::matchTemplate(region, tmpl, scores, cv::TM_SQDIFF_NORMED);
  cv::minMaxLoc(scores, &m.score, nullptr, &m.at);
  m.fraction = scoreFraction(scores, m.at);
  m.onBorder = m.at.x == 0 || m.at.y == 0 || m.at.x == scores.cols - 1 || m.at.y == scores.rows - 1;
  return m;
}

// The whole frame less its last column and row, the search of a lost object.
void searchWholeFrame(const Options& o, State& s) {
  s.windowX = 0;
  s.windowY = 0;
  s.searchAreaWidth = static_cast<int>(o.frameWidth - 1);
  s.searchAreaHeight = static_cast<int>(o.frameHeight - 1);
}

// The window follows the template's size by the ratio of the first
// step, keeps a margin around the enlarged template and stays in the frame.
void placeSearchWindow(const Options& o, State& s) {
  if (!s.firstStepDone) {
    s.windowX = o.searchAreaLeft;
    s.windowY = o.searchAreaTop;
  } else if (s.initialTemplateWidth > 0 && s.initialTemplateHeight > 0) {
    s.searchAreaWidth = s.templateWidth * s.initialWindowWidth / s.initialTemplateWidth;
    s.searchAreaHeight = s.templateHeight * s.initialWindowHeight / s.initialTemplateHeight;
  }
  s.searchAreaWidth = std::max(s.searchAreaWidth, s.templateWidth + 2 * o.leastMargin);
  s.searchAreaHeight = std::max(s.searchAreaHeight, s.templateHeight + 2 * o.leastMargin);
  if (s.searchAreaWidth <= 1.05 * s.enlargedWidth)
    s.searchAreaWidth = static_cast<int>(1.05 * s.enlargedWidth + 3);
  if (s.searchAreaHeight <= 1.05 * s.enlargedHeight)
    s.searchAreaHeight = static_cast<int>(1.05 * s.enlargedHeight + 3);
  if (s.searchAreaWidth > o.frameWidth - 1) s.searchAreaWidth = s.fallbackWindowWidth;
  if (s.searchAreaHeight > o.frameHeight - 1) s.searchAreaHeight = s.fallbackWindowHeight;
  if (s.firstStepDone) {
    s.windowX = s.trackedPoint.x - s.searchAreaWidth / 2;
    s.windowY = s.trackedPoint.y - s.searchAreaHeight / 2;
  }
  if (s.windowX < 0) s.windowX = 0;
  if (s.windowX + s.searchAreaWidth > o.frameWidth - 1)
    s.windowX = static_cast<int>(o.frameWidth - 1 - s.searchAreaWidth);
  if (s.windowY < 0) s.windowY = 0;
  if (s.windowY + s.searchAreaHeight > o.frameHeight - 1)
    s.windowY = static_cast<int>(o.frameHeight - 1 - s.searchAreaHeight);
  if (s.widenNext && wholeFrameStep(s.lostSteps, o.wholeFrameEvery)) searchWholeFrame(o, s);
}

// The part of the frame to search. A step after a position outside
// the frame, and a window that is empty, leaves the frame or is smaller than
// the template, search the whole frame instead.
cv::Rect searchRect(const cv::Mat& frame, const Options& o, State& s, cv::Size tmpl) {
  const cv::Rect image(0, 0, frame.cols, frame.rows);
  if (!o.searchLimitOn) return image;
  auto usable = [&](const cv::Rect& r) {
    return (r & image) == r && r.width >= tmpl.width && r.height >= tmpl.height;
  };
  cv::Rect window(s.windowX, s.windowY, s.searchAreaWidth, s.searchAreaHeight);
  if (s.trackStatus != kTrackLost && usable(window)) return window;
  searchWholeFrame(o, s);
  window = cv::Rect(0, 0, s.searchAreaWidth, s.searchAreaHeight);
  return usable(window) ? window : image;
}

cv::Mat resized(const cv::Mat& tmpl, cv::Size size) {
  cv::Mat out;
  cv::resize(tmpl, out, size, 0, 0, cv::INTER_LINEAR);
  return out;
}

// The templates a search of the whole frame compares: the current one, then
// the remembered ones that differ from it, at the current template's size.
std::vector<cv::Mat> appearances(const TemplateSet& t) {
  std::vector<cv::Mat> list{t.current};
  for (const cv::Mat& m : t.remembered) {
    const cv::Mat sized = m.size() == t.current.size() ? m : resized(m, t.current.size());
    if (cv::norm(sized, t.current, cv::NORM_L1) > 0) list.push_back(sized);
  }
  return list;
}

// A search coarse to fine (see appearance_search.h) of the searched part,
// the window or the whole frame, for any of the object's appearances; the
// object's last place is always compared at full resolution. `winner` is the
// index in `list` of the best template.
Match coarseToFineMatch(const cv::Mat& region, cv::Point origin, const State& s,
                        const std::vector<cv::Mat>& list, int& winner) {
  std::vector<cv::Point> hints;
  if (s.firstStepDone)
    hints.push_back(s.trackedPoint - origin - cv::Point(s.templateWidth / 2, s.templateHeight / 2));
  const AppearanceMatch a = searchAppearance(region, list, hints);
  Match m;
  winner = a.templateIndex;
  if (!a.valid) return m;
  m.score = a.score;
  m.at = a.at;
  m.fraction = a.fraction;
  m.onBorder = a.onBorder;
  return m;
}

// Every few refreshes the refreshed template joins the remembered ones; the
// first template stays, the oldest recent one makes room.
void rememberRecent(const Options& o, State& s, TemplateSet& t) {
  if (++s.refreshesSinceRecent < o.refreshesPerRecent) return;
  s.refreshesSinceRecent = 0;
  t.remembered.push_back(t.current.clone());
  if (static_cast<int>(t.remembered.size()) > 1 + o.recentTemplates)
    t.remembered.erase(t.remembered.begin() + 1);
}

// Small templates grow by 1.05 whatever the zoom factor, so that
// they still change by at least a pixel.
bool makeEnlarged(const Options& o, const State& s, const cv::Mat& tmpl, cv::Mat& out) {
  const int w = tmpl.cols, h = tmpl.rows;
  const float a = w * o.zoomMax, b = h * o.zoomMax;
  if (!(o.frameWidth > a && o.frameHeight > b && s.searchAreaWidth > a && s.searchAreaHeight > b &&
        o.templateMaxWidth >= a))
    return false;
  cv::Size size(static_cast<int>(w * 1.05),
                static_cast<int>(s.initialTemplateHeight * w * 1.05 / s.initialTemplateWidth));
  if (a > 34 && b > 34)
    size = cv::Size(static_cast<int>(a),
                    static_cast<int>(s.initialTemplateHeight * a / s.initialTemplateWidth));
  if (size.width < 1 || size.height < 1) return false;
  out = resized(tmpl, size);
  return true;
}

// The reduced copy of the template for the zoom search.
bool makeReduced(const Options& o, const State& s, const cv::Mat& tmpl, cv::Mat& out) {
  const float c = tmpl.cols * o.zoomMin, d = tmpl.rows * o.zoomMin;
  if (!(c > 20 && d > 20 && c >= o.templateMinWidth)) return false;
  const cv::Size size(static_cast<int>(c),
                      static_cast<int>(s.initialTemplateHeight * c / s.initialTemplateWidth));
  if (size.height < 1) return false;
  out = resized(tmpl, size);
  return true;
}

void prepareScaledTemplates(const Options& o, State& s, TemplateSet& t, TemplateStepResult& r) {
  cv::Mat made;
  if (makeEnlarged(o, s, t.current, made)) {
    t.enlarged = made;
    r.enlargedMade = true;
  }
  if (makeReduced(o, s, t.current, made)) {
    t.reduced = made;
    r.reducedMade = true;
  }
  s.enlargedWidth = t.enlarged.cols;
  s.enlargedHeight = t.enlarged.rows;
  s.reducedWidth = t.reduced.cols;
  s.reducedHeight = t.reduced.rows;
}

// The zoom search: the enlarged and the reduced template against the
// current one, the best scale chosen.
void chooseScale(const cv::Mat& region, const TemplateSet& t, State& s) {
  const Match enlarged = matchIn(region, t.enlarged);
  const Match reduced = matchIn(region, t.reduced);
  s.enlargedScore = enlarged.score;
  s.enlargedX = enlarged.at.x;
  s.enlargedY = enlarged.at.y;
  s.reducedScore = reduced.score;
  s.reducedX = reduced.at.x;
  s.reducedY = reduced.at.y;
  s.previousPoint = s.trackedPoint;
  s.ChosenScale = chooseTemplateScale(s.bestScore, enlarged.score, reduced.score);
  if (s.ChosenScale == 2)
    s.trackedPoint = {s.enlargedWidth / 2 + s.enlargedX, s.enlargedHeight / 2 + s.enlargedY};
  else if (s.ChosenScale == 3)
    s.trackedPoint = {s.reducedWidth / 2 + s.reducedX, s.reducedHeight / 2 + s.reducedY};
  else
    s.trackedPoint = {s.templateWidth / 2 + s.bestX, s.templateHeight / 2 + s.bestY};
}

// The winning rectangle of a zoom step, in window coordinates. A step whose
// comparison was skipped has only the current template.
cv::Rect winningRect(const State& s, bool compared) {
  if (compared && s.ChosenScale == 2)
    return {s.enlargedX, s.enlargedY, s.enlargedWidth, s.enlargedHeight};
  if (compared && s.ChosenScale == 3)
    return {s.reducedX, s.reducedY, s.reducedWidth, s.reducedHeight};
  return {s.bestX, s.bestY, s.templateWidth, s.templateHeight};
}

// The refreshed template. Without zoom search it is cut at the whole pixels
// nearest the object point the template follows, by the fraction of a pixel
// the match lies off (see subpixel_match.h); a zoom step cuts the matched
// rectangle, whose size that fraction does not carry.
cv::Mat refreshedTemplate(const cv::Mat& frame, const Options& o, State& s, cv::Rect matched) {
  const cv::Point2d carried = s.templateOffset;
  s.templateOffset = {};
  if (o.zoomMode == 1) return frame(matched).clone();
  const cv::Point2d centre(matched.x + s.bestFraction.x + matched.width / 2.0,
                           matched.y + s.bestFraction.y + matched.height / 2.0);
  const AnchoredCut cut = anchoredCut(centre, carried, matched.size());
  if ((cut.rect & cv::Rect(0, 0, frame.cols, frame.rows)) != cut.rect)
    return frame(matched).clone();
  s.templateOffset = cut.offset;
  return frame(cut.rect).clone();
}

// The object's size at a good zoom step, measured between the zoom factors
// from the winning template's size; the window of the effects and of the
// refresh is the first template's shape at that size.
cv::Rect measureZoomStep(const cv::Mat& frame, State& s, const TemplateSet& t, cv::Rect won) {
  if (s.sizeTurn.picked.size.empty())
    s.sizeTurn.picked = sampledGreyOf(t.current, sizeSampleStep(t.current.size()));
  const SampledTemplate current = sampledGreyOf(t.current, sizeSampleStep(t.current.size()));
  ScaleTurnProbe probe;
  probe.samples = &current.samples;
  probe.grey = current.grey.data();
  probe.templ = t.current.size();
  probe.centre = {won.x + won.width / 2.0, won.y + won.height / 2.0};
  probe.turn = false;
  probe.stepPixels = 0.5;
  const ScaleTurn start{static_cast<double>(won.width) / std::max(1, t.current.cols), 0.0, {}};
  measureSizeTurn(frame, probe, start, s.sizeTurn);
  return measuredWindow(s.sizeTurn, probe.centre,
                        {s.initialTemplateWidth, s.initialTemplateHeight});
}

// Zoom search: the template is rewritten on every good step; a fixed
// template is the one picked and never rewritten.
bool refreshAfterZoomStep(const Options& o, State& s) {
  ++s.refreshCounter;
  if (s.refreshCounter == o.templateRefreshFrames + 1 && o.templateRefreshFrames != 0)
    s.refreshCounter = 0;
  s.fallbackWindowWidth = s.searchAreaWidth;
  s.fallbackWindowHeight = s.searchAreaHeight;
  return !o.fixedTemplateOn;
}

// Back to frame coordinates, and the fallbacks for a lost object and
// a position outside the frame.
void finalPosition(const cv::Mat& frame, const Options& o, State& s, bool good) {
  if (o.searchLimitOn) {
    if (good)
      s.trackedPoint += cv::Point(s.windowX, s.windowY);
    else
      s.trackedPoint = s.previousPoint;
  }
  s.trackStatus = kTrackFound;
  const cv::Point& p = s.trackedPoint;
  if (p.x < 0 || p.y < 0 || p.x > frame.cols || p.y > frame.rows) {
    s.trackedPoint = s.previousPoint;
    s.trackStatus = kTrackLost;
  }
  if (s.trackedPoint == cv::Point(0, 0) && o.frameIndex == 0)
    s.trackedPoint = {frame.cols / 2, frame.rows / 2};
}

cv::Rect aroundPoint(cv::Point p, int w, int h) {
  return {p.x - w / 2, p.y - h / 2, w, h};
}

// Without a template that fits into the frame nothing can be compared: the
// object keeps its position and counts as lost, and the next step searches
// the whole frame.
TemplateStepResult noComparison(State& s) {
  TemplateStepResult r;
  s.bestScore = kNoScore;
  s.widenNext = true;
  ++s.lostSteps;
  s.previousPoint = s.trackedPoint;
  s.trackStatus = kTrackLost;
  s.firstStepDone = true;
  r.objectRect = aroundPoint(s.trackedPoint, s.templateWidth, s.templateHeight);
  return r;
}

}  // namespace

int chooseTemplateScale(double currentScore, double enlargedScore, double reducedScore) {
  int chosen = 1;
  double best = currentScore;
  if (reducedScore < best) {
    best = reducedScore;
    chosen = 3;
  }
  if (enlargedScore < best) chosen = 2;
  return chosen;
}

TemplateStepResult trackTemplateStep(const cv::Mat& frame, const TemplateTrackOptions& o,
                                     TemplateTrackState& s, TemplateSet& t) {
  // Search window.
  if (o.searchLimitOn) placeSearchWindow(o, s);
  // Template and its size; the first step fixes the ratios and remembers the
  // first template.
  s.templateWidth = t.current.cols;
  s.templateHeight = t.current.rows;
  if (!s.firstStepDone) {
    s.initialWindowWidth = s.searchAreaWidth;
    s.initialWindowHeight = s.searchAreaHeight;
    s.initialTemplateWidth = s.templateWidth;
    s.initialTemplateHeight = s.templateHeight;
    if (t.remembered.empty() && !t.current.empty()) t.remembered.push_back(t.current.clone());
  }
  // The part of the frame searched.
  const cv::Rect searched = searchRect(frame, o, s, t.current.size());
  if (t.current.empty() || t.current.cols > searched.width || t.current.rows > searched.height)
    return noComparison(s);
  TemplateStepResult r;
  r.matched = true;
  r.searchedRect = searched;
  r.wholeFrame = searched.width >= frame.cols - 1 && searched.height >= frame.rows - 1;
  const bool zoom = o.zoomMode == 1;
  // Enlarged and reduced templates.
  if (zoom) prepareScaledTemplates(o, s, t, r);
  // Match coarse to fine: in the window the current template; over the
  // whole frame the remembered templates too.
  const cv::Mat region = frame(searched);
  const std::vector<cv::Mat> list = r.wholeFrame ? appearances(t) : std::vector{t.current};
  int winner = 0;
  const Match best = coarseToFineMatch(region, searched.tl(), s, list, winner);
  s.bestScore = best.score;
  s.bestX = best.at.x;
  s.bestY = best.at.y;
  s.bestFraction = best.fraction;
  s.widenNext = best.score > o.matchThreshold;
  r.clamped = best.onBorder;
  const bool good = best.score < o.matchThreshold;
  s.lostSteps = good ? 0 : s.lostSteps + 1;
  // A remembered template that found the object again is its template now.
  if (good && winner > 0) {
    t.current = list[winner];
    s.templateOffset = {};
    r.restored = true;
    r.templateRefreshed = true;
  }
  // Lost test; its status holds until the final position is known.
  if (o.searchLimitOn) {
    s.trackStatus = good ? kTrackFound : kTrackLost;
    if (!good) {
      s.previousPoint = s.trackedPoint;
      if (!s.firstStepDone) s.trackedPoint = o.targetPoint;
    }
  }
  s.firstStepDone = true;
  // Position of the match, in window coordinates. An object found again over
  // the whole frame is placed at the current size; the next window compares
  // the sizes.
  const bool compareScales = zoom && s.trackStatus != kTrackLost && !r.wholeFrame;
  if (!zoom || (r.wholeFrame && good)) {
    s.previousPoint = s.trackedPoint;
    s.trackedPoint = {s.templateWidth / 2 + s.bestX, s.templateHeight / 2 + s.bestY};
    if (zoom) s.ChosenScale = 1;
  } else if (compareScales) {
    chooseScale(region, t, s);
  }
  // Template refresh; the object effects receive the matched rectangle.
  const cv::Point origin(searched.x, searched.y);
  if (o.searchLimitOn && good) {
    cv::Rect rect = winningRect(s, compareScales) + origin;
    if (compareScales) rect = measureZoomStep(frame, s, t, rect);
    const bool refresh = zoom ? refreshAfterZoomStep(o, s) : !o.fixedTemplateOn;
    const bool inFrame = (rect & cv::Rect(0, 0, frame.cols, frame.rows)) == rect;
    // Never from a clamped or poor match: its cut would hold the background.
    if (refresh && !r.clamped && best.score < o.refreshThreshold && inFrame) {
      t.current = refreshedTemplate(frame, o, s, rect);
      r.templateRefreshed = true;
      rememberRecent(o, s, t);
      if (zoom) templateCut(s.sizeTurn);
    }
    r.objectRect = rect;
  }
  // Final position.
  finalPosition(frame, o, s, good);
  if (!(o.searchLimitOn && good))
    r.objectRect = aroundPoint(s.trackedPoint, s.templateWidth, s.templateHeight);
  return r;
}

}  // namespace zv
