/*
 * Sets where the template trackers start searching before a run. withStartSearchArea returns a
 * copy of the plan whose search area is placed around the clicked object when needed, and
 * startSearchWindow sizes the track's first window from that copy's area.
 */
#include "engine/search_start.h"

#include "engine/centroid_run_tracker.h"
#include "tracking/selection_rules.h"

namespace zv {

namespace {

bool templateTracker(const TrackerPlan& t) {
  return t.kind == TrackerKind::kTemplate || t.kind == TrackerKind::kMatcher;
}

bool searchesArea(const RunPlan& plan) {
  return templateTracker(plan.tracker) && plan.tracker.searchLimit;
}

}  // namespace

RunPlan withStartSearchArea(const RunPlan& plan) {
  RunPlan placed = plan;
  const cv::Rect object = clickedArea(plan.object);
  if (!searchesArea(plan) || object.empty()) return placed;
  const cv::Rect given = plan.tracker.searchArea;
  // The intersection equals the object only when the object lies wholly inside the given area;
  // then the given area is kept.
  if (!given.empty() && (given & object) == object) return placed;
  const SearchLimitArea a =
      searchAreaAroundTemplate(object, plan.input.frameWidth, plan.input.frameHeight);
  placed.tracker.searchArea = {a.left, a.top, a.width, a.height};
  return placed;
}

void startSearchWindow(const RunPlan& plan, RunTrack& track) {
  if (searchesArea(plan) && !plan.tracker.searchArea.empty())
    track.searchWindow = plan.tracker.searchArea.size();
}

}  // namespace zv
