#include "tracking/subsampled_matcher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <vector>

#include "effects/subpixel_match.h"
#include "tracking/lost_rule.h"
#include "tracking/matcher_search.h"

namespace zv {

namespace {

// How much worse than the current template the first one may match near the
// current match and still place the refreshed template's cut: the first
// template is older, so its error is larger on an object that has moved. The
// bound is relative only: a first template several times worse than a close
// current match no longer looks like the object (a box turned away from the
// camera), and its place would pull the cut off the object.
constexpr double kFirstTemplateErrorFactor = 2.5;

using Options = MatcherOptions;
using State = MatcherState;

constexpr double kPi = 3.14159265358979323846;

float pixelGrey(const cv::Vec3b& p) {
  return static_cast<float>(p[0] + p[1] + p[2]) / 3.0f;
}

int atLeastOne(int v) {
  return v < 1 ? 1 : v;
}

void searchWholeFrame(const Options& o, State& s) {
  s.windowX = 0;
  s.windowY = 0;
  s.windowWidth = static_cast<int>(o.frameWidth - 1);
  s.windowHeight = static_cast<int>(o.frameHeight - 1);
}

// The search window with the search limit: the search limit area on the
// first frame, later the first window scaled with the template's size.
void placeWindow(const Options& o, State& s) {
  const int tw = s.templateWidth, th = s.templateHeight;
  const cv::Size box = rotatedBoxSize({tw, th});
  s.RotBoxWidth = box.width;
  s.RotBoxHeight = box.height;
  if (!s.firstStepDone) {
    s.windowX = o.searchAreaLeft;
    s.windowY = o.searchAreaTop;
    s.windowWidth = o.searchAreaWidth;
    s.windowHeight = o.searchAreaHeight;
  } else if (s.initialTemplateWidth > 0 && s.initialTemplateHeight > 0) {
    s.windowWidth = s.initialWindowWidth * tw / s.initialTemplateWidth;
    s.windowHeight = s.initialWindowHeight * th / s.initialTemplateHeight;
    // A first template narrower than two steps has no column to keep constant.
    if (o.adaptiveStepOn && s.InitialColumns > 0) {
      const int step = (tw - 1) / s.InitialColumns;
      if (step >= s.stepFloor) s.sampleStep = step;
    }
  }
  s.windowWidth = std::max(s.windowWidth, tw + 2 * o.leastMargin);
  s.windowHeight = std::max(s.windowHeight, th + 2 * o.leastMargin);
  if (s.windowWidth <= tw * 1.07) s.windowWidth = static_cast<int>(tw * 1.07 + 3.0);
  if (s.windowHeight <= th * 1.07) s.windowHeight = static_cast<int>(th * 1.07 + 3.0);
  if (s.windowWidth > o.frameWidth - 1) s.windowWidth = s.fallbackWindowWidth;
  if (s.windowHeight > o.frameHeight - 1) s.windowHeight = s.fallbackWindowHeight;
  if (s.firstStepDone) {
    s.windowX = s.trackedPoint.x - s.windowWidth / 2;
    s.windowY = s.trackedPoint.y - s.windowHeight / 2;
  }
  if (s.windowX < 0) s.windowX = 0;
  if (s.windowX + s.windowWidth > o.frameWidth - 1)
    s.windowX = static_cast<int>(o.frameWidth - 1 - s.windowWidth);
  if (s.windowY < 0) s.windowY = 0;
  if (s.windowY + s.windowHeight > o.frameHeight - 1)
    s.windowY = static_cast<int>(o.frameHeight - 1 - s.windowHeight);
  if (s.LostLastFrame && wholeFrameStep(s.lostSteps, o.wholeFrameEvery)) searchWholeFrame(o, s);
}

// The steps in use, the window and the first frame's records.
void prepareFrame(const Options& o, State& s) {
  if (!s.firstStepDone) {
    s.sampleStep = atLeastOne(o.sampleStep);
    s.searchStep = atLeastOne(o.searchStep);
    s.rotationSteps = atLeastOne(o.rotationSteps);
  }
  if (o.searchLimitOn)
    placeWindow(o, s);
  else if (!s.firstStepDone)
    searchWholeFrame(o, s);
  if (!s.firstStepDone) {
    s.initialTemplateWidth = s.templateWidth;
    s.initialTemplateHeight = s.templateHeight;
    s.InitialColumns = (s.templateWidth - 1) / s.sampleStep;
    s.stepFloor = o.stepFloorOn ? s.sampleStep : 1;
    s.initialWindowWidth = s.windowWidth;
    s.initialWindowHeight = s.windowHeight;
  }
}

// The grid covers the template, or with zoom the smallest reduced
// copy, so that every copy has the same sample list.
cv::Size gridSize(const Options& o, const State& s) {
  if (o.zoomMode == 0) return {s.templateWidth, s.templateHeight};
  const int gw = static_cast<int>((o.zoomMin - 0.05) * s.templateWidth);
  if (s.initialTemplateWidth <= 0) return {0, 0};
  return {gw, s.initialTemplateHeight * gw / s.initialTemplateWidth};
}

void sampleGrey(const State& s, const cv::Mat& image, float* list) {
  for (std::size_t k = 0; k < s.samples.size(); ++k)
    list[k] = pixelGrey(image.at<cv::Vec3b>(s.samples[k]));
}

// The sample grid, made anew when its size or step changes; the first
// template's grey is taken with it.
void fillSamples(State& s, cv::Size grid, const MatcherTemplates& t, MatcherResult& r) {
  if (grid.width < 1 || grid.height < 1) {
    s.samples.clear();
    s.firstGrey.clear();
    s.sampledGrid = {};
    return;
  }
  const int step = fittingSampleStep(grid.width, grid.height, s.sampleStep);
  r.sampleStepEnlarged = step != s.sampleStep;
  s.sampleStep = step;
  if (grid != s.sampledGrid || step != s.sampledStep || s.samples.empty()) {
    s.sampledGrid = grid;
    s.sampledStep = step;
    s.samples.clear();
    for (int y = 0; y < grid.height; y += step)
      for (int x = 0; x < grid.width; x += step) s.samples.emplace_back(x, y);
    s.firstGrey.clear();
  }
  if (!s.firstGrey.empty() || t.remembered.empty()) return;
  const cv::Mat& first = t.remembered.front();
  if (first.cols < grid.width || first.rows < grid.height) return;
  s.firstGrey.resize(s.samples.size());
  sampleGrey(s, first, s.firstGrey.data());
}

// The enlarged copies must stay below the width limit, the frame
// height and the window; the reduced ones are made only from a template that
// is not too small.
bool copyAllowed(const Options& o, const State& s, int i, double f) {
  const int tw = s.templateWidth, th = s.templateHeight;
  if (i % 2 == 0)
    return !(tw * f >= o.templateMaxWidth || th * f >= o.frameHeight || tw * f >= s.windowWidth ||
             th * f >= s.windowHeight);
  const double z = o.zoomMax + 0.05;
  return !(tw * z < o.templateMinWidth || th * z <= 20);
}

void makeScaledCopies(const Options& o, const State& s, MatcherTemplates& t, MatcherResult& r) {
  for (int i = 0; i < kScaledCopies; ++i) {
    const double f = scaledCopyFactor(o, i);
    if (!copyAllowed(o, s, i, f)) continue;
    const int w = static_cast<int>(s.templateWidth * f);
    const int h =
        s.initialTemplateWidth > 0 ? s.initialTemplateHeight * w / s.initialTemplateWidth : 0;
    if (w < 1 || h < 1) continue;
    cv::resize(t.current, t.scaled[i], {w, h}, 0, 0, cv::INTER_LINEAR);
    r.copyMade[i] = true;
  }
}

// A copy that was never made, or one too small for the grid (an earlier
// frame's copy of a smaller template), is left out of the scale search.
void sampleScaledCopies(State& s, const MatcherTemplates& t, cv::Size grid) {
  for (int i = 0; i < kScaledCopies; ++i) {
    const cv::Mat& c = t.scaled[i];
    s.copyUsable[i] = !c.empty() && c.cols >= grid.width && c.rows >= grid.height;
    s.copySizes[i] = c.size();
    if (s.copyUsable[i]) sampleGrey(s, c, s.greyLists[i + 1].get());
  }
}

// A search of the whole frame compares the current template and the
// remembered ones that differ from it, at the current template's size.
void prepareAppearances(State& s, const MatcherTemplates& t) {
  s.appearances.assign(1, t.current);
  s.appearanceGrey.resize(1);
  s.appearanceWinner = 0;
  for (const cv::Mat& m : t.remembered) {
    cv::Mat sized = m;
    if (m.size() != t.current.size())
      cv::resize(m, sized, t.current.size(), 0, 0, cv::INTER_LINEAR);
    if (cv::norm(sized, t.current, cv::NORM_L1) == 0) continue;
    s.appearances.push_back(sized);
    s.appearanceGrey.emplace_back(s.samples.size());
    sampleGrey(s, sized, s.appearanceGrey.back().data());
  }
}

// A remembered template that found the object again is the current one now,
// and its grey the list the refresh measures with.
void restoreAppearance(State& s, MatcherTemplates& t, MatcherResult& r) {
  const int w = s.appearanceWinner;
  if (!s.wholeFrameSearch || w <= 0 || w >= static_cast<int>(s.appearances.size())) return;
  t.current = s.appearances[w];
  std::copy(s.appearanceGrey[w].begin(), s.appearanceGrey[w].end(), s.greyLists[0].get());
  s.templateOffset = {};
  r.restored = true;
  r.templateRefreshed = true;
}

// Every few refreshes the refreshed template joins the remembered ones; the
// first template stays, the oldest recent one makes room.
void rememberRecent(const Options& o, State& s, MatcherTemplates& t) {
  if (++s.refreshesSinceRecent < o.refreshesPerRecent) return;
  s.refreshesSinceRecent = 0;
  t.remembered.push_back(t.current.clone());
  if (static_cast<int>(t.remembered.size()) > 1 + o.recentTemplates)
    t.remembered.erase(t.remembered.begin() + 1);
}

// The grey of the window part of the frame, and the samples as offsets into it.
void prepareWindowGrey(const cv::Mat& frame, State& s, cv::Rect& searched) {
  searched = cv::Rect(s.windowX, s.windowY, s.windowWidth, s.windowHeight) &
             cv::Rect(0, 0, frame.cols, frame.rows);
  s.windowGrey.create(std::max(searched.height, 1), std::max(searched.width, 1));
  for (int y = 0; y < searched.height; ++y) {
    const cv::Vec3b* in = frame.ptr<cv::Vec3b>(searched.y + y) + searched.x;
    float* out = s.windowGrey.ptr<float>(y);
    for (int x = 0; x < searched.width; ++x) out[x] = pixelGrey(in[x]);
  }
  const int stride = static_cast<int>(s.windowGrey.step1());
  s.sampleIndex.clear();
  for (const cv::Point& p : s.samples) s.sampleIndex.push_back(p.y * stride + p.x);
}

// The centre of the match, in frame pixels.
cv::Point2d matchCentre(const State& s) {
  return {s.windowX + s.ObjectLeft + s.ObjectWidth / 2.0,
          s.windowY + s.ObjectTop + s.ObjectHeight / 2.0};
}

// The size and turn of a found match, measured between the search's steps
// from where the search left them: the winning copy's size, the winning turn.
void measureSizeAndTurn(const cv::Mat& frame, const Options& o, State& s) {
  ScaleTurnProbe probe;
  probe.samples = &s.samples;
  probe.grey = s.greyLists[0].get();
  probe.templ = {s.templateWidth, s.templateHeight};
  probe.centre = matchCentre(s);
  probe.turn = o.zoomMode == 2;
  const ScaleTurn start{
      s.templateWidth > 0 ? static_cast<double>(s.ObjectWidth) / s.templateWidth : 1.0,
      s.ChosenScale == 4 ? 2.0 * s.RotationDir * s.RotationStep : 0.0,
      {}};
  measureSizeTurn(frame, probe, start, s.sizeTurn);
}

// Where the first template matches best within a search step of the current
// match, when it matches there not far worse than the current template did.
// A template refreshed from every match passes each match's small error on to
// the next, and over a hundred frames of motion the cut walks off the picked
// object; cut where the first template sits, the refreshes stay on it. A
// first template that no longer looks like the object (it turned, the light
// changed) is left out, and the current match decides alone.
std::optional<cv::Point> firstTemplatePlace(const State& s, const MatcherTemplates& t) {
  if (t.remembered.empty() || t.remembered.front().size() != t.current.size() ||
      s.samples.empty() || s.firstGrey.size() != s.samples.size())
    return std::nullopt;
  const int w = std::min(s.windowWidth, s.windowGrey.cols);
  const int h = std::min(s.windowHeight, s.windowGrey.rows);
  const int reach = std::max(2, s.searchStep);
  double best = std::numeric_limits<double>::max();
  cv::Point at;
  for (int y = s.ObjectTop - reach; y <= s.ObjectTop + reach; ++y)
    for (int x = s.ObjectLeft - reach; x <= s.ObjectLeft + reach; ++x) {
      if (x < 0 || y < 0 || x + s.templateWidth > w || y + s.templateHeight > h) continue;
      const double sum = sadAt(s, s.firstGrey.data(), x, y);
      if (sum < best) best = sum, at = {x, y};
    }
  const double error = best / (s.samples.size() * 256.0);
  if (!(error <= kFirstTemplateErrorFactor * s.MatchError)) return std::nullopt;
  return at;
}

// The refreshed template. The translation search cuts it at the whole
// pixels nearest the object point the template follows, by the fraction of a
// pixel the match lies off (see subpixel_match.h); the scale and rotation
// searches cut the effects' window as matched, since a size or a turn is not
// carried by that fraction.
cv::Mat refreshedTemplate(const cv::Mat& frame, const Options& o, State& s,
                          const MatcherTemplates& t, cv::Rect rect) {
  const cv::Rect whole(0, 0, frame.cols, frame.rows);
  const cv::Point2d carried = s.templateOffset;
  s.templateOffset = {};
  templateCut(s.sizeTurn);
  if (o.zoomMode == 0) {
    const std::optional<cv::Point> first = firstTemplatePlace(s, t);
    // The first template's centre is the object point itself.
    const cv::Point2d f = first ? cv::Point2d() : matchFraction(s);
    const cv::Point at = first ? *first : cv::Point(s.ObjectLeft, s.ObjectTop);
    const cv::Point2d centre(s.windowX + at.x + f.x + s.templateWidth / 2.0,
                             s.windowY + at.y + f.y + s.templateHeight / 2.0);
    const AnchoredCut cut = anchoredCut(centre, first ? cv::Point2d() : carried, rect.size());
    if ((cut.rect & whole) == cut.rect) {
      rect = cut.rect;
      s.templateOffset = cut.offset;
    }
  }
  const cv::Rect inside = rect & whole;
  return inside.empty() ? cv::Mat() : frame(inside).clone();
}

// Whether the match touches the border of the places the window offers, or
// its rectangle reaches past the frame.
bool clampedMatch(const cv::Mat& frame, const State& s, cv::Rect object) {
  const int w = std::min(s.windowWidth, s.windowGrey.cols);
  const int h = std::min(s.windowHeight, s.windowGrey.rows);
  const bool onBorder = s.ObjectLeft <= 0 || s.ObjectTop <= 0 ||
                        s.ObjectLeft >= w - s.ObjectWidth - 1 ||
                        s.ObjectTop >= h - s.ObjectHeight - 1;
  return onBorder || (object & cv::Rect(0, 0, frame.cols, frame.rows)) != object;
}

// The window the effects receive and the template refresh.
void refreshAndEffectWindow(const cv::Mat& frame, const Options& o, State& s, MatcherTemplates& t,
                            MatcherResult& r) {
  const cv::Rect matched(s.windowX + s.ObjectLeft, s.windowY + s.ObjectTop, s.templateWidth,
                         s.templateHeight);
  r.objectRect = matched;
  if (!o.searchLimitOn || !r.found) return;
  // A fixed template is the one picked, never a cut of a later frame.
  const bool refresh = !o.fixedTemplateOn;
  if (o.zoomMode != 0) {
    ++s.refreshCounter;
    if (o.templateRefreshFrames != 0 && s.refreshCounter == o.templateRefreshFrames + 1)
      s.refreshCounter = 0;
    s.fallbackWindowWidth = s.windowWidth;
    s.fallbackWindowHeight = s.windowHeight;
    measureSizeAndTurn(frame, o, s);
    // The effects' window and the refresh's cut: the first template's shape
    // at the measured size.
    r.objectRect = measuredWindow(s.sizeTurn, matchCentre(s),
                                  {s.initialTemplateWidth, s.initialTemplateHeight});
  }
  r.clamped = clampedMatch(frame, s, r.objectRect);
  if (!refresh || r.clamped || !(s.MatchError < o.refreshThreshold)) return;
  cv::Mat cut = refreshedTemplate(frame, o, s, t, r.objectRect);
  if (cut.empty()) return;
  t.current = cut;
  r.templateRefreshed = true;
  rememberRecent(o, s, t);
}

// The final position: back to frame coordinates, and the fallbacks for a
// lost object and a centre outside the frame.
void finalPosition(const cv::Mat& frame, const Options& o, State& s, bool found) {
  s.LostLastFrame = false;
  if (o.searchLimitOn) {
    if (found) {
      s.trackedPoint += cv::Point(s.windowX, s.windowY);
    } else {
      s.trackedPoint = s.previousPoint;
      s.LostLastFrame = true;
    }
  }
  s.lostSteps = s.LostLastFrame ? s.lostSteps + 1 : 0;
  s.trackStatus = kTrackFound;
  const cv::Point p = s.trackedPoint;
  if (p.x < 0 || p.y < 0 || p.x > frame.cols || p.y > frame.rows) {
    s.trackedPoint = s.previousPoint;
    s.trackStatus = kTrackLost;
  }
  if (o.searchLimitOn && !found && !s.firstStepDone)
    s.trackedPoint = {frame.cols / 2, frame.rows / 2};
  s.firstStepDone = true;
}

}  // namespace

MatcherState::MatcherState() {
  samples.reserve(kMatcherSampleCapacity);
  sampleIndex.reserve(kMatcherSampleCapacity);
  // Left uninitialised: the pages cost nothing until a grid is sampled into them.
  for (auto& list : greyLists) list.reset(new float[kMatcherGreyCapacity]);
}

float scaledCopyFactor(const MatcherOptions& o, int copy) {
  const int n = copy / 2;
  return copy % 2 == 0 ? static_cast<float>(o.zoomMax + 0.01 * n)
                       : static_cast<float>(o.zoomMin - 0.01 * n);
}

cv::Size rotatedBoxSize(cv::Size templ) {
  const double hw = templ.width / 2, hh = templ.height / 2;
  if (hw <= 0) return templ;
  const double a = std::atan(hh / hw);
  const double r = std::sqrt(hh * hh + hw * hw);
  const double ten = 10.0 * kPi / 180.0;
  return {static_cast<int>(2 * r * std::cos(a - ten)), static_cast<int>(2 * r * std::sin(a + ten))};
}

int fittingSampleStep(int gw, int gh, int step) {
  int s = atLeastOne(step);
  auto count = [&](int st) {
    return static_cast<long long>((gw - 1) / st + 1) * ((gh - 1) / st + 1);
  };
  while (count(s) > kMatcherSampleCapacity) ++s;
  return s;
}

MatcherResult matchFrame(const cv::Mat& frame, const MatcherOptions& o, MatcherState& s,
                         MatcherTemplates& t) {
  MatcherResult r;
  s.templateWidth = t.current.cols;
  s.templateHeight = t.current.rows;
  prepareFrame(o, s);
  if (!s.firstStepDone && t.remembered.empty() && !t.current.empty())
    t.remembered.push_back(t.current.clone());
  const cv::Size grid = gridSize(o, s);
  fillSamples(s, grid, t, r);
  if (!s.samples.empty()) sampleGrey(s, t.current, s.greyLists[0].get());
  const bool zoomSearch = o.zoomMode == 1 || o.zoomMode == 2;
  if (zoomSearch && s.sizeTurn.picked.size.empty() && !t.current.empty())
    s.sizeTurn.picked = sampledGreyOf(t.current, s.sampleStep);
  const bool zoom = o.zoomMode == 1 || o.zoomMode == 2;
  if (zoom && !s.LostLastFrame && !t.current.empty()) makeScaledCopies(o, s, t, r);
  if (zoom) sampleScaledCopies(s, t, grid);
  prepareWindowGrey(frame, s, r.searchedRect);
  // The whole frame is searched coarse to fine, unless the line scans were
  // asked for.
  s.wholeFrameSearch = !o.lineSearchOn && s.windowWidth >= frame.cols - 1 &&
                       s.windowHeight >= frame.rows - 1 && !s.samples.empty();
  r.wholeFrame = s.wholeFrameSearch;
  if (s.wholeFrameSearch) prepareAppearances(s, t);
  const SearchOutcome found = searchObject(frame, o, s);
  r.found = found.valid && s.MatchError < o.matchThreshold;
  if (!r.found && !found.valid) s.MatchError = 1.0f;
  if (r.found) restoreAppearance(s, t, r);
  refreshAndEffectWindow(frame, o, s, t, r);
  finalPosition(frame, o, s, r.found);
  return r;
}

}  // namespace zv
