#include "tracking/tracking_loop.h"

#include <iostream>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "media/deinterlace.h"
#include "media/run_frames.h"
#include "state/work_dir.h"
#include "tracking/centroid_stage.h"
#include "tracking/effect_pass.h"
#include "tracking/matcher_stage.h"
#include "tracking/overlay_follow.h"
#include "tracking/position_files.h"
#include "tracking/run_marks.h"
#include "tracking/template_stage.h"

namespace zv {

namespace {

bool runsMatcher(const AppState& app) {
  return app.RunMode == kTemplateTracking && app.BlockMatcherOn;
}

void storeFrameOverlaySize(AppState& app, cv::Size size) {
  storeOverlaySize(app.OverlayWidthTrack, app.OverlayHeightTrack, app.FrameIndex, size);
}

// Step 5 after a template step: the overlay offset and size follow the template.
void followTemplateWithOverlay(AppState& app, cv::Size templ, cv::Size initial) {
  if (initial.width <= 0 || initial.height <= 0) return;
  const OverlayPlacement p = overlayForTemplate(templ, initial, app.TargetOffsetBase,
                                                app.OverlayImageWidth, app.OverlayImageHeight);
  app.TargetPoint = p.offset;
  storeFrameOverlaySize(app, p.size);
}

// The centroid trackers measure the object's height against the set-up
// preview; the overlay follows that scale as in multi-point tracking, so its
// size track is never left at 0.
void followMeasuredZoom(AppState& app) {
  const float z = app.MeasuredZoom;
  app.TargetPoint = {static_cast<int>(app.TargetOffsetBase.x * z),
                     static_cast<int>(app.TargetOffsetBase.y * z)};
  storeFrameOverlaySize(app, atLeastFiveByFive({static_cast<int>(z * app.OverlayImageWidth),
                                                static_cast<int>(z * app.OverlayImageHeight)}));
}

TrackedObject trackedObject(const AppState& app, const TemplateStepResult& r,
                            const TemplateTrackState& s) {
  TrackedObject o;
  o.window = r.objectRect;
  o.found = r.matched && s.bestScore < app.MatchThreshold && app.TrackStatus != 5;
  o.zoomed = app.ZoomMode == 1 && app.SearchLimitOn && o.found;
  o.firstTemplate = {s.initialTemplateWidth, s.initialTemplateHeight};
  return o;
}

TrackedObject trackedObject(const AppState& app, const MatcherResult& r, const MatcherState& s) {
  TrackedObject o;
  o.window = r.objectRect;
  o.found = r.found;
  o.zoomed = (app.ZoomMode == 1 || app.ZoomMode == 2) && app.SearchLimitOn && o.found;
  o.firstTemplate = {s.initialTemplateWidth, s.initialTemplateHeight};
  return o;
}

// What the marks of step 14 need from either template tracker.
struct StepMarks {
  cv::Size templ;
  cv::Size initial;
  int chosenScale = 0;
  int rotationDir = 1;
  int rotationStep = 1;
};

// The trackers of the run and what they leave for the later steps.
struct RunTrackers {
  explicit RunTrackers(const AppState& app) : effects(app) {
    if (runsMatcher(app))
      matcher = std::make_unique<MatcherTrackingStage>(app);
    else if (app.RunMode == kTemplateTracking)
      templ = std::make_unique<TemplateTrackingStage>(app);
  }
  EffectPass effects;
  std::unique_ptr<TemplateTrackingStage> templ;
  std::unique_ptr<MatcherTrackingStage> matcher;
  CentroidTrackingStage centroid;
  cv::Mat processed;       // the centroid tracker's image of the frame
  StepMarks marks;         // of the template step of this pass
  bool templated = false;  // a template tracker ran in this pass
};

// Step 5 with the OpenCV template tracker, and its effects.
void templateStep(AppState& app, RunTrackers& t, cv::Mat& frame) {
  const TemplateStepResult result = t.templ->step(app, frame);
  const TemplateTrackState& s = t.templ->state();
  t.marks = {{s.templateWidth, s.templateHeight},
             {s.initialTemplateWidth, s.initialTemplateHeight},
             s.ChosenScale,
             1,
             1};
  app.ReportedPoint = app.TrackedPoint;
  if (app.OverlayOn) followTemplateWithOverlay(app, t.marks.templ, t.marks.initial);
  if (fixedAreaEffects(app))
    t.effects.onFixedArea(app, frame);
  else
    t.effects.onObject(app, frame, trackedObject(app, result, s));
}

// Step 5 with the sub-sampled matcher, which ends with the effect pass. The
// whole-frame options hand the frame to the effects and run no matcher.
bool matcherStep(AppState& app, RunTrackers& t, cv::Mat& frame) {
  if (fixedColorArea(app)) {
    t.effects.onFixedColorArea(app, frame);
    return false;
  }
  if (fixedAreaEffects(app)) {
    t.effects.onFixedArea(app, frame);
    return false;
  }
  const MatcherResult result = t.matcher->step(app, frame);
  const MatcherState& s = t.matcher->state();
  t.marks = {{s.templateWidth, s.templateHeight},
             {s.initialTemplateWidth, s.initialTemplateHeight},
             s.ChosenScale,
             s.RotationDir,
             s.RotationStep};
  app.ReportedPoint = app.TrackedPoint;
  if (app.OverlayOn) followTemplateWithOverlay(app, t.marks.templ, t.marks.initial);
  t.effects.onObject(app, frame, trackedObject(app, result, s));
  return true;
}

// Steps 5 to 7: the tracker, the reported point, the effects and the overlay.
void trackFrame(AppState& app, RunTrackers& t, cv::Mat& frame) {
  t.templated = false;
  if (centroidMode(app)) {
    t.processed = t.centroid.step(app, frame);
    if (app.OverlayOn) followMeasuredZoom(app);
    if (fixedAreaEffects(app))
      t.effects.onFixedArea(app, frame);
    else if (pointBoxEffects(app))
      t.effects.onPointBox(app, frame, app.ReportedPoint);
  } else if (t.matcher) {
    t.templated = matcherStep(app, t, frame);
  } else {
    templateStep(app, t, frame);
    t.templated = true;
  }
  if (app.OverlayFixedSize)
    storeFrameOverlaySize(
        app, {static_cast<int>(app.OverlayImageWidth), static_cast<int>(app.OverlayImageHeight)});
}

// The part of the tracker's image that is a frame of the result video: with a
// clicked area the part the tracker measured, which has the clicked size the
// result video is written at; a frame measured over the whole mask (after
// missing points) gives the clicked part, so every frame shows the same
// picture area and none is squeezed into the area's size.
cv::Mat resultPicture(const AppState& app, const RunTrackers& t) {
  const cv::Rect whole({}, t.processed.size());
  const cv::Rect clicked = clickedArea(app) & whole;
  if (clicked.empty()) return t.processed;
  const cv::Rect measured = t.centroid.measured() & whole;
  return t.processed(measured.size() == clicked.size() ? measured : clicked);
}

// Step 11: the tracker's image is a frame of the result video. The template
// tracker gives none, so such a run keeps nothing.
void saveResultFrame(AppState& app, const RunTrackers& t) {
  if (!app.ResultVideoOn || t.processed.empty()) return;
  cv::imwrite(workDirFile(app.WorkDir, "im" + std::to_string(app.ResultFrameCount) + ".jpg"),
              resultPicture(app, t));
  ++app.ResultFrameCount;
}

// Step 12: with a moving search area "processing" shows only that area.
cv::Mat processingView(const AppState& app, const RunTrackers& t) {
  const bool areaOnly = app.SearchLimitOn && !clickedArea(app).empty() && app.TrackStatus != 5 &&
                        !app.SlopeMassRunCopy;
  const cv::Rect area = t.centroid.measured() & cv::Rect({}, t.processed.size());
  return areaOnly && !area.empty() ? t.processed(area) : t.processed;
}

// Step 14 of the template trackers.
void drawTemplateRunMarks(const AppState& app, const StepMarks& s, cv::Mat& frame) {
  TemplateMarks marks;
  marks.at = app.TrackedPoint;
  marks.templ = s.templ;
  marks.window = {app.SearchAreaWidth, app.SearchAreaHeight};
  marks.chosenScale = s.chosenScale;
  marks.rotationDir = s.rotationDir;
  marks.rotationStep = s.rotationStep;
  marks.searchLimit = app.SearchLimitOn != 0;
  marks.zoomSearch = app.ZoomMode == 1 || (runsMatcher(app) && app.ZoomMode == 2);
  drawTemplateMarks(frame, marks);
}

SlopeMassMarks slopeMassMarks(const RunTrackers& t) {
  const SlopeMassStepResult& r = t.centroid.slopeMass();
  return {r.points.top,     r.points.bottom,  r.points.left,  r.points.right,
          r.measure.SlopeX, r.measure.SlopeY, r.measure.Mass, r.measure.objectWidth};
}

// Steps 10 to 15.
void showFrame(AppState& app, Windows& windows, RunTrackers& t, cv::Mat& frame) {
  const bool centroid = centroidMode(app);
  if (centroid) addTrail(frame, app.ReportedPoint, app.PreviousReportedPoint);  // 10
  if (centroid) saveResultFrame(app, t);                                        // 11
  if (measuresSlopeMass(app)) drawSlopeMassMarks(frame, slopeMassMarks(t));     // 13
  drawFrameCounter(frame, app.FrameIndex, app.FrameCount);
  if (centroid)  // 14
    drawCentroidCross(frame, app.ReportedPoint,
                      measuresSlopeMass(app) && t.centroid.slopeMass().plausible);
  else if (t.templated)
    drawTemplateRunMarks(app, t.marks, frame);
  if (centroid) windows.show("processing", processingView(app, t));  // 12, 15
  windows.show("video", frame);
}

// One pass per frame until the video ends or a key is pressed.
void runPasses(AppState& app, Windows& windows, cv::VideoCapture& capture) {
  PositionWriter positions(app);
  RunTrackers trackers(app);
  app.FrameIndex = 0;
  cv::Mat frame;
  for (;;) {
    const bool got = capture.read(frame);  // 1
    if (!got) correctFrameCount(app, app.FrameIndex);
    if (windows.waitKey(1) != -1 || windows.closeRequested() || !got) break;  // 2
    if (app.Deinterlace) frame = deinterlaceFrame(frame, app.FieldOrder);     // 3
    trackFrame(app, trackers, frame);                                         // 4 to 7
    positions.writeRecord(app);                                               // 8
    ++app.FrameIndex;                                                         // 9
    showFrame(app, windows, trackers, frame);                                 // 10 to 15
  }
  trackers.effects.finish();
}

}  // namespace

int runTrackingLoop(AppState& app, Windows& windows, Platform& /*platform*/) {
  cv::VideoCapture capture(app.VideoPath);
  if (!capture.isOpened()) {
    std::cout << "Could not initialize capturing...\n" << std::flush;
    return -1;
  }
  if (app.OverlayOn) app.OffsetSign = -1;
  // A failure inside the image library ends the run like a key: the records
  // written so far stay, and the final record and the script still follow.
  try {
    runPasses(app, windows, capture);
  } catch (const cv::Exception& e) {
    std::cerr << "tracking run ended at frame " << app.FrameIndex << ": " << e.what() << std::endl;
  }
  windows.destroyAll();
  return 0;
}

}  // namespace zv
