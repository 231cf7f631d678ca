#include "engine/cover_object.h"

#include "tracking/selection_rules.h"

namespace zv {

namespace {

cv::Point centreOf(cv::Rect r) {
  return r.tl() + cv::Point(r.width / 2, r.height / 2);
}

// The template tracker's options for one object: the plan's tracker
// settings, the lost rule's limits of this frame, and the object's own first
// search area. A first step that finds nothing leaves the object where it
// was.
TemplateTrackOptions objectTrackOptions(const CoverObject& o, const TrackerPlan& t,
                                        const MatchLimits& limits, cv::Size frame, int frameIndex) {
  TemplateTrackOptions options = trackerStepOptions(t, limits);
  // A cover run follows with the template tracker, whose zoom search
  // measures size alone; a plan asking for size and turn (the matcher's
  // search) follows without zoom.
  options.zoomMode = t.zoomSearch == ZoomSearch::kScale ? 1 : 0;
  // A cover run still searches the whole frame for a lost object on every
  // frame: the every-few-frames schedule has not been measured on its clips.
  options.wholeFrameEvery = 1;
  if (options.templateMaxWidth <= 0) options.templateMaxWidth = frame.width;
  options.frameWidth = static_cast<float>(frame.width);
  options.frameHeight = static_cast<float>(frame.height);
  options.frameIndex = frameIndex;
  options.targetPoint = o.tracker.trackedPoint;
  options.searchAreaLeft = o.searchAreaCorner.x;
  options.searchAreaTop = o.searchAreaCorner.y;
  return options;
}

}  // namespace

void anchorObject(CoverObject& o, const cv::Mat& frame, cv::Rect box) {
  box &= cv::Rect({}, frame.size());
  o.templates = {};
  o.templates.current = frame(box).clone();
  o.tracker = {};
  o.tracker.trackedPoint = o.tracker.previousPoint = centreOf(box);
  const SearchLimitArea area = searchAreaAroundTemplate(box, frame.cols, frame.rows);
  o.tracker.searchAreaWidth = area.width;
  o.tracker.searchAreaHeight = area.height;
  o.searchAreaCorner = {area.left, area.top};
  o.box = box;
  o.found = true;
  o.matched = false;
}

void followObject(CoverObject& o, const cv::Mat& frame, int frameIndex, bool cut,
                  const TrackerPlan& t) {
  o.lost.beginFrame(cut);
  const double speed = recentSpeed(o.cover);
  const TemplateTrackOptions options =
      objectTrackOptions(o, t, o.lost.matchLimits(speed), frame.size(), frameIndex);
  const TemplateStepResult step = trackTemplateStep(frame, options, o.tracker, o.templates);
  const TemplateTrackState& s = o.tracker;
  const LostVerdict verdict = o.lost.judgeMatch(s.bestScore, step.matched, s.trackedPoint,
                                                {s.templateWidth, s.templateHeight}, speed);
  o.box = step.objectRect;
  o.matched = step.matched;
  o.found = !verdict.lost && s.trackStatus != kTrackLost;
}

CoverStep coverObject(CoverObject& o, const LostCoverOptions& options, int frameIndex,
                      cv::Size frameSize) {
  if (o.lost.cut() && !o.found) forgetPlace(o.cover);
  return coverStep(options, o.cover, frameIndex, o.found, o.box, frameSize);
}

cv::Rect expectedPlace(const CoverObject& o) {
  const LostCoverState& c = o.cover;
  if (o.found || !c.everFound || c.recentCentres.size() < 2) return lastSeen(o);
  const int frames = c.recentFrames.back() - c.recentFrames.front();
  if (frames <= 0) return c.lastFound;
  const cv::Point2d velocity = (c.recentCentres.back() - c.recentCentres.front()) / frames;
  const cv::Point2d moved = velocity * (c.lostFrames + 1);
  return c.lastFound + cv::Point(cvRound(moved.x), cvRound(moved.y));
}

cv::Rect lastSeen(const CoverObject& o) {
  return o.found || !o.cover.everFound ? o.box : o.cover.lastFound;
}

cv::Rect heldArea(const CoverObject& o) {
  if (!o.cover.everFound) return o.box;
  return grownPlace(o.cover, o.cover.lostFrames + 1);
}

}  // namespace zv
