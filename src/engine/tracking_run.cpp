#include "engine/tracking_run.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <optional>

#include "effects/effect_box.h"
#include "effects/lost_cover.h"
#include "engine/centroid_run_tracker.h"
#include "engine/effect_pass.h"
#include "engine/lost_decision.h"
#include "engine/matcher_run_tracker.h"
#include "engine/position_files.h"
#include "engine/search_start.h"
#include "engine/template_run_tracker.h"
#include "media/deinterlace.h"
#include "media/read_ahead_capture.h"
#include "media/track_file.h"
#include "state/run_file_names.h"
#include "state/work_dir.h"
#include "tracking/overlay_follow.h"
#include "tracking/run_marks.h"

namespace zv {

namespace {

// What one pass needs: the plan, the track it updates and its watcher.
struct Pass {
  const RunPlan& plan;
  RunTrack& track;
  RunObserver& observer;
};

void storeFrameOverlaySize(RunTrack& t, cv::Size size) {
  storeOverlaySize(t.overlayWidths, t.overlayHeights, t.frameIndex, size);
}

cv::Size2f overlayImageSize(const RunPlan& plan) {
  return plan.overlay.imageSize;
}

// After a template step the overlay's offset and size follow the template.
void followTemplateWithOverlay(const Pass& p, cv::Size templ, cv::Size initial) {
  if (initial.width <= 0 || initial.height <= 0) return;
  const cv::Size2f image = overlayImageSize(p.plan);
  const OverlayPlacement placed =
      overlayForTemplate(templ, initial, p.plan.object.targetOffsetBase, image.width, image.height);
  p.track.targetPoint = placed.offset;
  storeFrameOverlaySize(p.track, placed.size);
}

// The centroid trackers measure the object's height against the set-up
// preview; the overlay follows that scale as in multi-point tracking, so its
// size track is never left at 0.
void followMeasuredZoom(const Pass& p) {
  const float z = p.track.measuredZoom;
  const cv::Point base = p.plan.object.targetOffsetBase;
  const cv::Size2f image = overlayImageSize(p.plan);
  p.track.targetPoint = {static_cast<int>(base.x * z), static_cast<int>(base.y * z)};
  storeFrameOverlaySize(p.track, atLeastFiveByFive({static_cast<int>(z * image.width),
                                                    static_cast<int>(z * image.height)}));
}

TrackedObject trackedObject(const Pass& p, const TemplateStepResult& r, const TemplateTrackState& s,
                            bool found) {
  TrackedObject o;
  o.window = r.objectRect;
  o.found = found;
  o.zoomed =
      p.plan.tracker.zoomSearch == ZoomSearch::kScale && p.plan.tracker.searchLimit && o.found;
  o.firstTemplate = {s.initialTemplateWidth, s.initialTemplateHeight};
  return o;
}

TrackedObject trackedObject(const Pass& p, const MatcherResult& r, const MatcherState& s,
                            bool found) {
  TrackedObject o;
  o.window = r.objectRect;
  o.found = found;
  o.zoomed = p.plan.tracker.zoomSearch != ZoomSearch::kOff && p.plan.tracker.searchLimit && o.found;
  o.firstTemplate = {s.initialTemplateWidth, s.initialTemplateHeight};
  return o;
}

// What the marks of either template tracker need.
struct StepMarks {
  cv::Size templ;
  cv::Size initial;
  int chosenScale = 0;
  int rotationDir = 1;
  int rotationStep = 1;
};

LostCoverOptions lostCoverOptions(const RunPlan& plan) {
  LostCoverOptions o;
  o.enabled = plan.effects.keepCoveringLost;
  o.frameLimit = plan.effects.lostCoverFrameLimit;
  return o;
}

// The trackers of the run and what they leave for the marks.
struct RunTrackers {
  explicit RunTrackers(const RunPlan& plan)
      : effects(plan), coverOptions(lostCoverOptions(plan)), lost(plan.tracker) {
    pointBox.start = plan.effects.pointBox;
    if (plan.tracker.kind == TrackerKind::kMatcher)
      matcher = std::make_unique<MatcherRunTracker>(plan.input.workDir);
    else if (plan.tracker.kind == TrackerKind::kTemplate)
      templ = std::make_unique<TemplateRunTracker>(plan.input.workDir);
  }
  EffectPass effects;
  std::unique_ptr<TemplateRunTracker> templ;
  std::unique_ptr<MatcherRunTracker> matcher;
  CentroidRunTracker centroid;
  cv::Mat processed;       // the centroid tracker's image of the frame
  StepMarks marks;         // of the template step of this pass
  bool templated = false;  // a template tracker ran in this pass
  TrackRow row;            // what the tracker measured in this pass, for track.csv
  LostCoverOptions coverOptions;
  LostCoverState cover;
  LostDecision lost;     // the run's one decision on found and lost
  bool found = true;     // the verdict on the frame of this pass
  bool held = false;     // lost for longer than the covering's limit
  FollowedBox pointBox;  // the centroid trackers' effect box, following the object pixels
};

// A frame the decision calls lost keeps the last point, whatever the tracker
// moved to: a lost match marks no place.
void holdLastPoint(const Pass& p) {
  p.track.trackedPoint = p.track.previousPoint;
  p.track.reportedPoint = p.track.trackedPoint;
}

// The covering's verdict on the frame, from the tracker's verdict and the
// rectangle the effects would take from the tracker.
CoverStep coverFrame(const Pass& p, RunTrackers& t, bool found, cv::Rect tracked,
                     cv::Size frameSize) {
  if (t.lost.cut()) forgetPlace(t.cover);
  const CoverStep step =
      coverStep(t.coverOptions, t.cover, p.track.frameIndex, found, tracked, frameSize);
  t.found = found;
  t.held = step.kind == CoverKind::kWholeFrame && t.cover.lostFrames > t.coverOptions.frameLimit;
  return step;
}

// The matcher's size against the first template (with its scale search) and
// turn (with its rotation search), as measured on the last found frame.
void measuredTurn(const TrackerPlan& t, const MatcherState& s, TrackRow& row) {
  if (!t.searchLimit || t.zoomSearch == ZoomSearch::kOff || !s.firstStepDone) return;
  row.scale = s.sizeTurn.measuredScale;
  if (t.zoomSearch == ZoomSearch::kScaleAndRotation) row.angleDegrees = s.sizeTurn.measuredTurn;
}

// The box of the object pixels of a centroid tracker's mask in the part it
// measured; the part itself when it holds none.
cv::Rect objectPixelsBox(const cv::Mat& mask, cv::Rect measured) {
  if (measured.empty()) return measured;
  const cv::Rect box = cv::boundingRect(mask(measured));
  return box.empty() ? measured : box + measured.tl();
}

// The centroid trackers measure the object's height against the set-up
// picture's where they use it: for the overlay, and with slopes and mass.
std::optional<double> centroidHeightScale(const Pass& p, const RunTrackers& t) {
  const bool slopeMass = measuresSlopeMass(p.plan.tracker);
  if (!slopeMass && !p.plan.overlay.on) return std::nullopt;
  const double z = slopeMass ? t.centroid.slopeMass().measure.MeasuredZoom : p.track.measuredZoom;
  if (!std::isfinite(z) || z <= 0.0) return std::nullopt;
  return z;
}

// A frame before the one the template was cut from: the object has not been
// picked yet, and a search there would take whatever looks most like it
// (another walker, another face) for it and follow that. The tracker waits
// for the start frame, whose first search lies around the drawn rectangle;
// until then the object is lost, and the covering of a lost object applies.
bool beforeStartFrame(const Pass& p) {
  return p.track.frameIndex < p.plan.object.startFrame;
}

void notYetPicked(const Pass& p, RunTrackers& t, cv::Mat& frame) {
  const cv::Size templ = clickedArea(p.plan.object).size();
  TrackedObject object;
  object.window = {p.track.trackedPoint - cv::Point(templ.width / 2, templ.height / 2), templ};
  t.row.object = object.window;
  p.track.reportedPoint = p.track.trackedPoint;
  const CoverStep cover = coverFrame(p, t, false, object.window, frame.size());
  t.effects.onObject(frame, object, cover);
}

// The OpenCV template tracker, and its effects.
void templateStep(const Pass& p, RunTrackers& t, cv::Mat& frame) {
  if (beforeStartFrame(p) && !fixedAreaEffects(p.plan)) {
    notYetPicked(p, t, frame);
    return;
  }
  const TemplateStepResult result =
      t.templ->step(p.plan, p.track, frame, t.lost.matchLimits(recentSpeed(t.cover)));
  const TemplateTrackState& s = t.templ->state();
  const bool found = !t.lost
                          .judgeMatch(s.bestScore, result.matched, p.track.trackedPoint,
                                      {s.templateWidth, s.templateHeight}, recentSpeed(t.cover))
                          .lost &&
                     p.track.status != kTrackLost;
  if (!found && !p.plan.tracker.searchLimit) holdLastPoint(p);
  t.marks = {{s.templateWidth, s.templateHeight},
             {s.initialTemplateWidth, s.initialTemplateHeight},
             s.ChosenScale,
             1,
             1};
  p.track.reportedPoint = p.track.trackedPoint;
  if (p.plan.overlay.on) followTemplateWithOverlay(p, t.marks.templ, t.marks.initial);
  t.row.object = result.objectRect;
  if (result.matched) t.row.matchError = s.bestScore;
  if (result.matched && p.plan.tracker.zoomSearch == ZoomSearch::kScale &&
      p.plan.tracker.searchLimit)
    t.row.scale = s.sizeTurn.measuredScale;
  const TrackedObject object = trackedObject(p, result, s, found);
  const CoverStep cover = coverFrame(p, t, object.found, object.window, frame.size());
  if (fixedAreaEffects(p.plan))
    t.effects.onFixedArea(p.track, frame);
  else
    t.effects.onObject(frame, object, cover);
}

// The sub-sampled matcher, which ends with the effect pass. The whole-frame
// options hand the frame to the effects and run no matcher.
bool matcherStep(const Pass& p, RunTrackers& t, cv::Mat& frame) {
  if (fixedColorArea(p.plan)) {
    t.effects.onFixedColorArea(p.track, frame);
    return false;
  }
  if (fixedAreaEffects(p.plan)) {
    t.effects.onFixedArea(p.track, frame);
    return false;
  }
  if (beforeStartFrame(p)) {
    notYetPicked(p, t, frame);
    return false;
  }
  const MatcherResult result =
      t.matcher->step(p.plan, p.track, frame, t.lost.matchLimits(recentSpeed(t.cover)));
  const MatcherState& s = t.matcher->state();
  const bool found = !t.lost
                          .judgeMatch(s.MatchError, true, p.track.trackedPoint,
                                      {s.templateWidth, s.templateHeight}, recentSpeed(t.cover))
                          .lost &&
                     result.found && p.track.status != kTrackLost;
  if (!found && !p.plan.tracker.searchLimit) holdLastPoint(p);
  t.marks = {{s.templateWidth, s.templateHeight},
             {s.initialTemplateWidth, s.initialTemplateHeight},
             s.ChosenScale,
             s.RotationDir,
             s.RotationStep};
  p.track.reportedPoint = p.track.trackedPoint;
  t.row.object = result.objectRect;
  t.row.matchError = s.MatchError;
  measuredTurn(p.plan.tracker, s, t.row);
  if (p.plan.overlay.on) followTemplateWithOverlay(p, t.marks.templ, t.marks.initial);
  const TrackedObject object = trackedObject(p, result, s, found);
  t.effects.onObject(frame, object, coverFrame(p, t, object.found, object.window, frame.size()));
  return true;
}

// A centroid whose evidence the decision refuses keeps the last point, and
// the next frame measures the whole mask, as after an empty one.
void loseCentroid(const Pass& p) {
  p.track.reportedPoint = p.track.previousReportedPoint;
  p.track.status = kTrackLost;
}

// The tracker, the reported point, the effects and the overlay of a frame.
void trackFrame(const Pass& p, RunTrackers& t, cv::Mat& frame) {
  if (p.plan.tracker.kind != TrackerKind::kNone) t.lost.beginFrame(frame);
  t.templated = false;
  t.row = {};
  // The runs on the clicked area run no tracker: the frame keeps the status
  // the run had.
  t.found = p.track.status != kTrackLost;
  t.held = false;
  if (centroidTracker(p.plan.tracker.kind)) {
    t.processed = t.centroid.step(p.plan, p.track, frame);
    const cv::Rect measured = t.centroid.measured() & cv::Rect({}, t.processed.size());
    t.row.maskArea = cv::countNonZero(t.processed(measured));
    t.row.object = objectPixelsBox(t.processed, measured);
    const bool found = !t.lost.judgeCount(*t.row.maskArea).lost && p.track.status != kTrackLost;
    if (!found) loseCentroid(p);
    if (found) t.row.scale = centroidHeightScale(p, t);
    if (p.plan.overlay.on) followMeasuredZoom(p);
    const cv::Point centre = p.track.reportedPoint;
    followObjectPixels(t.pointBox, t.row.object, found);
    const cv::Size box = t.pointBox.current;
    const CoverStep cover = coverFrame(p, t, found, pointBoxWindow(centre, box), frame.size());
    if (fixedAreaEffects(p.plan))
      t.effects.onFixedArea(p.track, frame);
    else if (pointBoxEffects(p.plan))
      t.effects.onPointBox(frame, centre, box, cover);
  } else if (t.matcher) {
    t.templated = matcherStep(p, t, frame);
  } else {
    templateStep(p, t, frame);
    t.templated = true;
  }
  if (p.plan.overlay.fixedSize) {
    const cv::Size2f image = overlayImageSize(p.plan);
    storeFrameOverlaySize(p.track, {static_cast<int>(image.width), static_cast<int>(image.height)});
  }
}

// The part of the tracker's image that is a frame of the result video: with a
// clicked area the part the tracker measured, which has the clicked size the
// result video is written at; a frame measured over the whole mask (after
// missing points) gives the clicked part, so every frame shows the same
// picture area and none is squeezed into the area's size.
cv::Mat resultPicture(const Pass& p, const RunTrackers& t) {
  const cv::Rect whole({}, t.processed.size());
  const cv::Rect clicked = clickedArea(p.plan.object) & whole;
  if (clicked.empty()) return t.processed;
  const cv::Rect measured = t.centroid.measured() & whole;
  return t.processed(measured.size() == clicked.size() ? measured : clicked);
}

// The tracker's image is a numbered frame of the result video. The template
// trackers give none, so such a run keeps nothing.
void saveResultFrame(const Pass& p, const RunTrackers& t) {
  if (!p.plan.output.resultVideo || t.processed.empty()) return;
  cv::imwrite(
      workDirFile(p.plan.input.workDir, "im" + std::to_string(p.track.resultFrameCount) + ".jpg"),
      resultPicture(p, t));
  ++p.track.resultFrameCount;
}

// With a moving search area "processing" shows only that area.
cv::Mat processingView(const Pass& p, const RunTrackers& t) {
  const bool areaOnly = p.plan.tracker.searchLimit && !clickedArea(p.plan.object).empty() &&
                        p.track.status != kTrackLost && !p.plan.tracker.slopeMass;
  const cv::Rect area = t.centroid.measured() & cv::Rect({}, t.processed.size());
  return areaOnly && !area.empty() ? t.processed(area) : t.processed;
}

void drawTemplateRunMarks(const Pass& p, const StepMarks& s, cv::Mat& frame) {
  TemplateMarks marks;
  marks.at = p.track.trackedPoint;
  marks.templ = s.templ;
  marks.window = p.track.searchWindow;
  marks.chosenScale = s.chosenScale;
  marks.rotationDir = s.rotationDir;
  marks.rotationStep = s.rotationStep;
  marks.searchLimit = p.plan.tracker.searchLimit;
  const ZoomSearch zoom = p.plan.tracker.zoomSearch;
  marks.zoomSearch = zoom == ZoomSearch::kScale || (p.plan.tracker.kind == TrackerKind::kMatcher &&
                                                    zoom == ZoomSearch::kScaleAndRotation);
  drawTemplateMarks(frame, marks);
}

SlopeMassMarks slopeMassMarks(const RunTrackers& t) {
  const SlopeMassStepResult& r = t.centroid.slopeMass();
  return {r.points.top,     r.points.bottom,  r.points.left,  r.points.right,
          r.measure.SlopeX, r.measure.SlopeY, r.measure.Mass, r.measure.objectWidth};
}

// The marks of the frame: the trail, the slopes, the frame counter and the
// cross or the template's rectangles; then the pictures to the watcher.
void showFrame(const Pass& p, RunTrackers& t, cv::Mat& frame) {
  const bool centroid = centroidTracker(p.plan.tracker.kind);
  const bool slopeMass = measuresSlopeMass(p.plan.tracker);
  if (!t.effects.lastPicture().empty())
    p.observer.picture(RunView::kEffect, t.effects.lastPicture());
  if (centroid) addTrail(frame, p.track.reportedPoint, p.track.previousReportedPoint);
  if (slopeMass) drawSlopeMassMarks(frame, slopeMassMarks(t));
  drawFrameCounter(frame, p.track.frameIndex, p.plan.input.frameCount);
  if (centroid)
    drawCentroidCross(frame, p.track.reportedPoint, slopeMass && t.centroid.slopeMass().plausible);
  else if (t.templated)
    drawTemplateRunMarks(p, t.marks, frame);
  if (centroid) p.observer.picture(RunView::kProcessing, processingView(p, t));
  p.observer.picture(RunView::kVideo, frame);
}

// The frame's line of track.csv: where the run reported the object and
// whether the tracker found it, lost it, or lost it for longer than the
// covering of a lost object lasts. The report is made with the first frame,
// so a run that went through no frame leaves none.
void writeTrackRow(const Pass& p, RunTrackers& t, TrackFileWriter& report, bool& failed) {
  if (failed) return;
  if (!report.isOpen()) {
    const std::string path = workDirFile(p.plan.input.workDir, kTrackReportFile);
    failed = !report.open(path);
    if (failed) {
      std::cout << "The track report '" << path << "' cannot be written." << std::endl;
      return;
    }
  }
  t.row.frame = p.track.frameIndex;
  t.row.reported = p.track.reportedPoint;
  t.row.state = t.found ? TrackState::kFound : t.held ? TrackState::kHeld : TrackState::kLost;
  report.append(t.row);
}

// One pass per frame until the video ends or the watcher asks to stop.
RunEnd runPasses(const Pass& p, ReadAheadCapture& capture, int& lost,
                 std::vector<std::string>& unwritten) {
  PositionWriter positions(p.plan.input.workDir);
  TrackFileWriter report;
  bool reportFailed = false;
  RunTrackers trackers(p.plan);
  const bool shows = p.observer.showsPictures();
  p.track.frameIndex = 0;
  cv::Mat frame;
  RunEnd end = RunEnd::kEndOfVideo;
  for (;;) {
    const bool got = capture.read(frame);
    if (p.observer.stopRequested()) end = RunEnd::kStopped;
    if (end == RunEnd::kStopped || !got) break;
    if (p.plan.input.deinterlace) frame = deinterlaceFrame(frame, p.plan.input.fieldOrder);
    trackFrame(p, trackers, frame);
    positions.writeRecord(p.track);
    writeTrackRow(p, trackers, report, reportFailed);
    if (!trackers.found) ++lost;
    ++p.track.frameIndex;
    // The numbered frames are results, written whether or not anybody watches.
    if (centroidTracker(p.plan.tracker.kind)) saveResultFrame(p, trackers);
    if (shows) showFrame(p, trackers, frame);
    p.observer.frameDone(p.track.frameIndex, p.plan.input.frameCount);
  }
  trackers.effects.finish();
  // A full disk ends nothing by itself: the files say so when the run ends.
  unwritten = positions.unwritten();
  if (report.isOpen() && !report.good())
    unwritten.push_back(workDirFile(p.plan.input.workDir, kTrackReportFile));
  return unwritten.empty() ? end : RunEnd::kFailed;
}

}  // namespace

TrackingRunResult runTracking(const RunPlan& givenPlan, RunTrack& track, RunObserver& observer) {
  const RunPlan plan = withStartSearchArea(givenPlan);
  startSearchWindow(plan, track);
  TrackingRunResult result;
  ReadAheadCapture capture;
  if (!capture.open(plan.input.videoPath)) {
    std::cout << "Could not initialize capturing...\n" << std::flush;
    return result;
  }
  result.opened = true;
  if (plan.overlay.on) track.offsetSign = -1;
  // A failure inside the image library ends the run like a stop: the records
  // written so far stay, and the final record and the script still follow.
  try {
    result.end = runPasses({plan, track, observer}, capture, result.framesLost, result.unwritten);
  } catch (const cv::Exception& e) {
    std::cerr << "tracking run ended at frame " << track.frameIndex << ": " << e.what()
              << std::endl;
    result.end = RunEnd::kFailed;
  }
  observer.partEnded(RunPart::kFrames);
  return result;
}

}  // namespace zv
