#include "tracking/tracking_loop.h"

#include <iostream>
#include <memory>
#include <opencv2/videoio.hpp>

#include "colorize/colorize.h"
#include "effects/emphasize.h"
#include "media/deinterlace.h"
#include "platform/not_built.h"
#include "tracking/effect_videos.h"
#include "tracking/matcher_stage.h"
#include "tracking/overlay_follow.h"
#include "tracking/position_files.h"
#include "tracking/run_marks.h"
#include "tracking/template_stage.h"

namespace zv {

namespace {

// The trackers of the other tracking modes are not part of this build yet:
// such a run says so and processes no frame.
bool trackerBuilt(const AppState& app, Platform& platform) {
  const char* missing = nullptr;
  if (app.RunMode == kThresholdTracking) missing = "threshold tracker";
  if (app.RunMode == kEdgeTracking) missing = "edge tracker";
  if (app.RunMode == kMultiPointTracking) missing = "multi-point tracker";
  if (missing) showNotBuiltYet(platform, app.Language, missing);
  return missing == nullptr;
}

// The mosaic and the magnifier are not part of this build yet; the run
// tracks without them. Their places in the effect pass are marked below.
void sayEffectsNotBuilt(const AppState& app, Platform& platform) {
  if (app.MosaicOn) showNotBuiltYet(platform, app.Language, "mosaic effect");
  if (app.MagnifyMode != 0) showNotBuiltYet(platform, app.Language, "magnifier effect");
  if (app.FixedAreaEffectOn && app.RunMode == kTemplateTracking && app.BlockMatcherOn)
    showNotBuiltYet(platform, app.Language, "mosaic and magnifier on a fixed area");
}

bool runsMatcher(const AppState& app) {
  return app.RunMode == kTemplateTracking && app.BlockMatcherOn;
}

// The colour effects of a matcher run and their whole-frame writers.
struct ColorEffects {
  explicit ColorEffects(const AppState& app)
      : lookup(colorLookup({app.KeyListBlue, app.KeyListGreen, app.KeyListRed})),
        rules(colorizeRules(app.ColorizeRules, app.ColorizeRuleCount)) {
    if (app.EmphasizeOn)
      emphasized = std::make_unique<EffectVideo>(app.WorkDir, "emphasize", app.FrameRate);
    if (app.ColorizeOn)
      colorized = std::make_unique<EffectVideo>(app.WorkDir, "colorize", app.FrameRate);
  }
  ColorLookup lookup;
  std::vector<ColorizeRule> rules;
  std::unique_ptr<EffectVideo> emphasized;
  std::unique_ptr<EffectVideo> colorized;
};

// Emphasize and colorize of one frame on `area` (empty: the object is lost,
// the picture is written all the same).
void colorEffects(const AppState& app, ColorEffects& fx, const cv::Mat& frame, cv::Rect area) {
  if (fx.emphasized) fx.emphasized->write(emphasize(frame, area, fx.lookup, app.KeyListMode));
  if (fx.colorized) fx.colorized->write(colorize(frame, area, fx.rules, app.ColorizeGreyLimit));
}

// The effect pass after the matcher, in its fixed order.
void effectPass(const AppState& app, ColorEffects& fx, const cv::Mat& frame,
                const MatcherResult& r) {
  // Mosaic: not built yet (said when the run starts).
  colorEffects(app, fx, frame, r.found ? objectEffectArea(r.objectRect) : cv::Rect());
  // Magnifier: not built yet (said when the run starts).
}

// The whole-frame or area option of the colour panels: no tracking, the
// effects work on ClickRect; the reported point is the tracked one.
void fixedAreaEffects(AppState& app, ColorEffects& fx, const cv::Mat& frame) {
  const ClickRectangle& c = app.ClickRect;
  colorEffects(app, fx, frame, fixedEffectArea(c.left, c.top, c.right, c.bottom));
  app.ReportedPoint = app.TrackedPoint;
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

// What the marks of step 14 need from either template tracker.
struct StepMarks {
  cv::Size templ;
  cv::Size initial;
  int chosenScale = 0;
  int rotationDir = 1;
  int rotationStep = 1;
};

// The template tracker of the run: the OpenCV tracker or the sub-sampled
// matcher with its effect pass.
class TemplateTrackers {
 public:
  explicit TemplateTrackers(const AppState& app) : effects_(app) {
    if (runsMatcher(app))
      matcher_ = std::make_unique<MatcherTrackingStage>(app);
    else
      tracker_ = std::make_unique<TemplateTrackingStage>(app);
  }

  // Step 5; false when no tracker ran in this pass.
  bool step(AppState& app, const cv::Mat& frame) {
    if (tracker_) {
      tracker_->step(app, frame);
      const TemplateTrackState& s = tracker_->state();
      marks_ = {{s.templateWidth, s.templateHeight},
                {s.initialTemplateWidth, s.initialTemplateHeight},
                s.ChosenScale,
                1,
                1};
      return true;
    }
    if (app.EffectAreaFixed) {
      fixedAreaEffects(app, effects_, frame);
      return false;
    }
    if (app.FixedAreaEffectOn) return false;  // the mosaic and magnify writer: not built yet
    const MatcherResult r = matcher_->step(app, frame);
    const MatcherState& s = matcher_->state();
    marks_ = {{s.templateWidth, s.templateHeight},
              {s.initialTemplateWidth, s.initialTemplateHeight},
              s.ChosenScale,
              s.RotationDir,
              s.RotationStep};
    effectPass(app, effects_, frame, r);
    return true;
  }

  const StepMarks& marks() const { return marks_; }

  // The effect videos, closed, to be opened when the run has ended.
  std::vector<std::string> finishVideos() {
    std::vector<std::string> videos;
    for (EffectVideo* v : {effects_.emphasized.get(), effects_.colorized.get()}) {
      if (!v) continue;
      v->finish();
      if (v->hasFrames()) videos.push_back(v->videoPath());
    }
    return videos;
  }

 private:
  std::unique_ptr<TemplateTrackingStage> tracker_;
  std::unique_ptr<MatcherTrackingStage> matcher_;
  ColorEffects effects_;
  StepMarks marks_;
};

// Steps 5 and 7: the tracker, the reported point and the overlay of the frame.
// The template trackers give no image of their own, so nothing is kept for a
// result video in this mode.
bool trackFrame(AppState& app, TemplateTrackers& trackers, const cv::Mat& frame) {
  const bool tracked = trackers.step(app, frame);
  if (tracked) {
    app.ReportedPoint = app.TrackedPoint;
    if (app.OverlayOn)
      followTemplateWithOverlay(app, trackers.marks().templ, trackers.marks().initial);
  }
  if (app.OverlayFixedSize)
    storeFrameOverlaySize(
        app, {static_cast<int>(app.OverlayImageWidth), static_cast<int>(app.OverlayImageHeight)});
  return tracked;
}

// Steps 13 and 14.
void drawRunMarks(const AppState& app, const StepMarks& s, bool tracked, cv::Mat& frame) {
  drawFrameCounter(frame, app.FrameIndex, app.FrameCount);
  if (!tracked) return;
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

// One pass per frame until the video ends or a key is pressed. Returns the
// effect videos written.
std::vector<std::string> runPasses(AppState& app, Windows& windows, cv::VideoCapture& capture) {
  PositionWriter positions(app);
  TemplateTrackers trackers(app);
  app.FrameIndex = 0;
  cv::Mat frame;
  for (;;) {
    const bool got = capture.read(frame);                                  // 1
    if (windows.waitKey(1) != -1 || !got) break;                           // 2
    if (app.Deinterlace) frame = deinterlaceFrame(frame, app.FieldOrder);  // 3
    const bool tracked = trackFrame(app, trackers, frame);                 // 4 to 7
    positions.writeRecord(app);                                            // 8
    ++app.FrameIndex;                                                      // 9
    drawRunMarks(app, trackers.marks(), tracked, frame);                   // 10 to 14
    windows.show("video", frame);                                          // 15
  }
  return trackers.finishVideos();
}

}  // namespace

int runTrackingLoop(AppState& app, Windows& windows, Platform& platform) {
  cv::VideoCapture capture(app.VideoPath);
  if (!capture.isOpened()) {
    std::cout << "Could not initialize capturing...\n" << std::flush;
    return -1;
  }
  if (!trackerBuilt(app, platform)) return 0;
  sayEffectsNotBuilt(app, platform);
  if (app.OverlayOn) app.OffsetSign = -1;
  // A failure inside the image library ends the run like a key: the records
  // written so far stay, and the final record and the script still follow.
  std::vector<std::string> effectVideos;
  try {
    effectVideos = runPasses(app, windows, capture);
  } catch (const cv::Exception& e) {
    std::cerr << "tracking run ended at frame " << app.FrameIndex << ": " << e.what() << std::endl;
  }
  windows.destroyAll();
  for (const std::string& video : effectVideos) platform.openWithDefaultApp(video);
  return 0;
}

}  // namespace zv
