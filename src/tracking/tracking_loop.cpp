#include "tracking/tracking_loop.h"

#include <iostream>
#include <opencv2/videoio.hpp>

#include "media/deinterlace.h"
#include "platform/not_built.h"
#include "tracking/overlay_follow.h"
#include "tracking/position_files.h"
#include "tracking/run_marks.h"
#include "tracking/template_stage.h"

namespace zv {

namespace {

// The trackers of the other tracking modes and the sub-sampled matcher are
// not part of this build yet: the one a run would need, or null.
const char* missingTracker(const AppState& app) {
  if (app.RunMode == kThresholdTracking) return "threshold tracker";
  if (app.RunMode == kEdgeTracking) return "edge tracker";
  if (app.RunMode == kMultiPointTracking) return "multi-point tracker";
  if (app.RunMode == kTemplateTracking && app.BlockMatcherOn) return "sub-sampled template matcher";
  return nullptr;
}

// The object effects are not part of this build yet; the run tracks without them.
void sayEffectsNotBuilt(const AppState& app, Platform& platform) {
  if (app.MosaicOn) showNotBuiltYet(platform, app.Language, "mosaic effect");
  if (app.MagnifyMode != 0) showNotBuiltYet(platform, app.Language, "magnifier effect");
}

void storeFrameOverlaySize(AppState& app, cv::Size size) {
  storeOverlaySize(app.OverlayWidthTrack, app.OverlayHeightTrack, app.FrameIndex, size);
}

// Step 5 after a template step: the overlay offset and size follow the template.
void followTemplateWithOverlay(AppState& app, const TemplateTrackState& s) {
  if (s.initialTemplateWidth <= 0 || s.initialTemplateHeight <= 0) return;
  const OverlayPlacement p = overlayForTemplate(
      {s.templateWidth, s.templateHeight}, {s.initialTemplateWidth, s.initialTemplateHeight},
      app.TargetOffsetBase, app.OverlayImageWidth, app.OverlayImageHeight);
  app.TargetPoint = p.offset;
  storeFrameOverlaySize(app, p.size);
}

// Steps 5 and 7: the tracker, the reported point and the overlay of the frame.
// The template tracker gives no image of its own, so nothing is kept for a
// result video in this mode.
void trackFrame(AppState& app, TemplateTrackingStage& tracker, const cv::Mat& frame) {
  tracker.step(app, frame);
  app.ReportedPoint = app.TrackedPoint;
  if (app.OverlayOn) followTemplateWithOverlay(app, tracker.state());
  if (app.OverlayFixedSize)
    storeFrameOverlaySize(
        app, {static_cast<int>(app.OverlayImageWidth), static_cast<int>(app.OverlayImageHeight)});
}

// Steps 13 and 14.
void drawRunMarks(const AppState& app, const TemplateTrackState& s, cv::Mat& frame) {
  drawFrameCounter(frame, app.FrameIndex, app.FrameCount);
  TemplateMarks marks;
  marks.at = app.TrackedPoint;
  marks.templ = {s.templateWidth, s.templateHeight};
  marks.window = {app.SearchAreaWidth, app.SearchAreaHeight};
  marks.chosenScale = s.ChosenScale;
  marks.searchLimit = app.SearchLimitOn != 0;
  marks.zoomSearch = app.ZoomMode == 1;
  drawTemplateMarks(frame, marks);
}

// One pass per frame until the video ends or a key is pressed.
void runPasses(AppState& app, Windows& windows, cv::VideoCapture& capture) {
  PositionWriter positions(app);
  TemplateTrackingStage tracker(app);
  app.FrameIndex = 0;
  cv::Mat frame;
  for (;;) {
    const bool got = capture.read(frame);                                  // 1
    if (windows.waitKey(1) != -1 || !got) break;                           // 2
    if (app.Deinterlace) frame = deinterlaceFrame(frame, app.FieldOrder);  // 3
    trackFrame(app, tracker, frame);                                       // 4 to 7
    positions.writeRecord(app);                                            // 8
    ++app.FrameIndex;                                                      // 9
    drawRunMarks(app, tracker.state(), frame);                             // 10 to 14
    windows.show("video", frame);                                          // 15
  }
}

}  // namespace

int runTrackingLoop(AppState& app, Windows& windows, Platform& platform) {
  cv::VideoCapture capture(app.VideoPath);
  if (!capture.isOpened()) {
    std::cout << "Could not initialize capturing...\n" << std::flush;
    return -1;
  }
  // Without its tracker the run says so and processes no frame.
  if (const char* missing = missingTracker(app)) {
    showNotBuiltYet(platform, app.Language, missing);
    return 0;
  }
  sayEffectsNotBuilt(app, platform);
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
