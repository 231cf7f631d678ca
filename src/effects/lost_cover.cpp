/*
 * Decides, frame by frame, where the object effects go while the tracker may lose the object.
 * coverStep is called once per frame. A found frame records its rectangle and centre in a short
 * history. A lost frame counts up and either grows the last found rectangle by recentSpeed times
 * the lost count, or falls back to the whole frame. forgetPlace empties that history, so the
 * following lost frames cover the whole frame.
 */
#include "effects/lost_cover.h"

#include <cmath>

namespace zv {

namespace {

void rememberFound(const LostCoverOptions& o, LostCoverState& s, int frame, cv::Rect tracked) {
  s.everFound = true;
  s.lastFound = tracked;
  s.lostFrames = 0;
  s.recentCentres.emplace_back(tracked.x + tracked.width / 2.0, tracked.y + tracked.height / 2.0);
  s.recentFrames.push_back(frame);
  // At least two centres are kept, so a speed can be measured even with speedFrames below 2; both
  // vectors drop their oldest entry together and stay paired.
  const std::size_t keep = static_cast<std::size_t>(std::max(o.speedFrames, 2));
  if (s.recentCentres.size() > keep) {
    s.recentCentres.erase(s.recentCentres.begin());
    s.recentFrames.erase(s.recentFrames.begin());
  }
}

cv::Rect grown(cv::Rect r, double by) {
  // Rounding up means a fractional speed still covers the object: 1.2 pixels per frame over 3 lost
  // frames grows each side by 4 pixels.
  const int g = static_cast<int>(std::ceil(by));
  return {r.x - g, r.y - g, r.width + 2 * g, r.height + 2 * g};
}

}  // namespace

cv::Rect grownPlace(const LostCoverState& s, int lostFrames) {
  return grown(s.lastFound, recentSpeed(s) * lostFrames);
}

void forgetPlace(LostCoverState& s) {
  s.everFound = false;
  s.recentCentres.clear();
  s.recentFrames.clear();
}

double recentSpeed(const LostCoverState& s) {
  if (s.recentCentres.size() < 2) return 0.0;
  // Example: centres 20 pixels apart at frames 10 and 14 give 5 pixels per frame.
  const int frames = s.recentFrames.back() - s.recentFrames.front();
  if (frames <= 0) return 0.0;
  return cv::norm(s.recentCentres.back() - s.recentCentres.front()) / frames;
}

CoverStep coverStep(const LostCoverOptions& o, LostCoverState& s, int frame, bool found,
                    cv::Rect tracked, cv::Size frameSize) {
  const cv::Rect whole(cv::Point(), frameSize);
  if (found) {
    rememberFound(o, s, frame, tracked);
    return {CoverKind::kTracked, tracked};
  }
  // When disabled, a lost frame still returns the tracker's rectangle, and no lost frames are
  // counted.
  if (!o.enabled) return {CoverKind::kTracked, tracked};
  ++s.lostFrames;
  if (!s.everFound || s.lostFrames > o.frameLimit) return {CoverKind::kWholeFrame, whole};
  return {CoverKind::kGrown, grownPlace(s, s.lostFrames) & whole};
}

}  // namespace zv
