/*
 * Routes each frame of a tracking run to the mosaic, colour and magnifier effects. The constructor
 * reads the switches from AppState once and opens a video for each effect that is on. Each on*
 * method picks one kind of rectangle and hands it to the private writers, and finish closes the
 * videos. Every writer stores its picture under a fixed name in WorkDir, overwriting the last
 * frame's picture, and appends it to its video. The magnifier always runs last, so the mosaic and
 * colour pictures are taken from the frame before it paints into it.
 */
#include "tracking/effect_pass.h"

#include <filesystem>
#include <opencv2/imgcodecs.hpp>

#include "effects/effect_box.h"
#include "effects/mosaic.h"
#include "state/run_file_names.h"
#include "state/work_dir.h"

namespace zv {

namespace {

std::string inWorkDir(const AppState& app, const char* name) {
  return workDirFile(app.WorkDir, name);
}

cv::Size effectBox(const AppState& app) {
  return {app.EffectBoxWidth, app.EffectBoxHeight};
}

// The point box's magnifier is left out only when the box sticks out of the
// frame on all four sides.
bool boxCoversFrame(cv::Rect box, cv::Size frame) {
  return box.x < 0 && box.y < 0 && box.x + box.width > frame.width &&
         box.y + box.height > frame.height;
}

// The video of an earlier run goes at once, so that the end of this run
// never presents it as this run's result.
std::unique_ptr<EffectVideo> openVideo(const AppState& app, const std::string& path) {
  std::error_code error;
  // The old file is removed only when WorkDir is set. A failed removal is swallowed through the
  // error code.
  if (!app.WorkDir.empty()) std::filesystem::remove(path, error);
  return std::make_unique<EffectVideo>(path, app.FrameRate);
}

}  // namespace

std::string mosaicVideoPath(const AppState& app) {
  return inWorkDir(app, kMosaicVideoFile);
}

std::string magnifyVideoPath(const AppState& app) {
  return inWorkDir(app, kMagnifyVideoFile);
}

std::string emphasizeVideoPath(const AppState& app) {
  return inWorkDir(app, kEmphasizeVideoFile);
}

std::string colorizeVideoPath(const AppState& app) {
  return inWorkDir(app, kColorizeVideoFile);
}

bool fixedAreaEffects(const AppState& app) {
  return app.FixedAreaEffectOn != 0;
}

bool pointBoxEffects(const AppState& app) {
  // These are the same three modes as the centroid trackers, unless the fixed area effects take
  // over.
  const bool centroidTracker = app.RunMode == kThresholdTracking || app.RunMode == kEdgeTracking ||
                               app.RunMode == kMultiPointTracking;
  return centroidTracker && !fixedAreaEffects(app);
}

bool fixedColorArea(const AppState& app) {
  // The fixed area needs one of the two colour effects on; it is not enough on its own.
  return app.EffectAreaFixed != 0 && (app.EmphasizeOn || app.ColorizeOn);
}

EffectPass::EffectPass(const AppState& app)
    : mosaic_(app.MosaicOn != 0),
      grain_(app.MosaicGrain),
      magnify_{app.MagnifyMode, app.MagnifyVariant, magnifyFactor(app.MagnifyFactor)} {
  // The mosaic and magnifier videos open for any run mode. Only the colour effects below are
  // limited to template runs.
  if (mosaic_) mosaicVideo_ = openVideo(app, mosaicVideoPath(app));
  if (magnify_.mode != kMagnifyOff) magnifyVideo_ = openVideo(app, magnifyVideoPath(app));
  // The colour effects belong to template runs, whose set-up picked the colours.
  if (app.RunMode != kTemplateTracking) return;
  if (app.EmphasizeOn) {
    colorSet_ = colorLookup({app.KeyListBlue, app.KeyListGreen, app.KeyListRed});
    keyListMode_ = app.KeyListMode;
    emphasizeVideo_ = openVideo(app, emphasizeVideoPath(app));
  }
  if (app.ColorizeOn) {
    colorizeRules_ = colorizeRules(app.ColorizeRules, app.ColorizeRuleCount);
    colorizeGreyLimit_ = app.ColorizeGreyLimit;
    colorizeVideo_ = openVideo(app, colorizeVideoPath(app));
  }
}

void EffectPass::writeColorEffects(const AppState& app, const cv::Mat& frame, cv::Rect area) {
  if (emphasizeVideo_) {
    // The bitmap is overwritten each frame, so it always holds the latest picture. An empty area
    // still produces a picture for the video.
    const cv::Mat picture = emphasize(frame, area, colorSet_, keyListMode_);
    cv::imwrite(inWorkDir(app, kEmphasizePictureFile), picture);
    emphasizeVideo_->write(picture);
  }
  if (colorizeVideo_) {
    const cv::Mat picture = colorize(frame, area, colorizeRules_, colorizeGreyLimit_);
    cv::imwrite(inWorkDir(app, kColorizePictureFile), picture);
    colorizeVideo_->write(picture);
  }
}

void EffectPass::writeMosaic(const AppState& app, const cv::Mat& picture) {
  cv::imwrite(inWorkDir(app, kMosaicPictureFile), picture);
  mosaicVideo_->write(picture);
}

void EffectPass::writeMagnified(const AppState& app, cv::Mat& frame, cv::Rect window,
                                cv::Point centre, bool run) {
  // The window is clipped to the frame first. When it lies wholly outside, or run is false, the
  // frame is written unmagnified.
  const cv::Rect inside = window & cv::Rect({}, frame.size());
  if (run && !inside.empty()) {
    // The clipped window is saved before magnify paints into the frame, so this bitmap shows the
    // original pixels.
    cv::imwrite(inWorkDir(app, kMagnifierInsideFile), frame(inside));
    magnify(frame, inside, centre, magnify_);
  }
  cv::imwrite(inWorkDir(app, kMagnifierPictureFile), frame);
  magnifyVideo_->write(frame);
}

void EffectPass::onObject(const AppState& app, cv::Mat& frame, const TrackedObject& object) {
  if (mosaic_) {
    // A lost object's mosaic is the unchanged frame. A zoomed object gets mosaic steps derived
    // from its window size against the first template.
    if (!object.found)
      writeMosaic(app, frame);
    else if (object.zoomed)
      writeMosaic(
          app, mosaicZoomed(frame, object.window,
                            zoomedMosaicSteps(grain_, object.window.size(), object.firstTemplate)));
    else
      writeMosaic(app, mosaicRect(frame, object.window, grain_));
  }
  writeColorEffects(app, frame, object.found ? objectEffectArea(object.window) : cv::Rect());
  // The magnifier is centred on the object, found or not.
  const cv::Rect& w = object.window;
  if (magnify_.mode != kMagnifyOff)
    writeMagnified(app, frame, w, w.tl() + cv::Point(w.width / 2, w.height / 2), true);
}

void EffectPass::onFixedArea(AppState& app, cv::Mat& frame) {
  // The fixed centre is reported as the tracked point every frame.
  app.TrackedPoint = app.FixedEffectCentre;
  const ClickRectangle& r = app.ClickRect;
  if (mosaic_)
    writeMosaic(app, mosaicRect(frame, cv::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                                grain_));
  if (magnify_.mode != kMagnifyOff)
    writeMagnified(app, frame, cv::Rect(cv::Point(r.left, r.top), effectBox(app)),
                   app.FixedEffectCentre, true);
}

void EffectPass::onPointBox(const AppState& app, cv::Mat& frame, cv::Point centre) {
  if (mosaic_) writeMosaic(app, mosaicPointBox(frame, centre, effectBox(app), grain_));
  if (magnify_.mode != kMagnifyOff) {
    const cv::Rect box = pointBoxWindow(centre, effectBox(app));
    // When the box sticks out on all four sides, the magnifier is skipped but the frame is still
    // written.
    writeMagnified(app, frame, box, centre, !boxCoversFrame(box, frame.size()));
  }
}

void EffectPass::onFixedColorArea(AppState& app, const cv::Mat& frame) {
  const ClickRectangle& c = app.ClickRect;
  writeColorEffects(app, frame, fixedEffectArea(c.left, c.top, c.right, c.bottom));
  // No tracker runs here, so the reported point is taken over from TrackedPoint.
  app.ReportedPoint = app.TrackedPoint;
}

void EffectPass::finish() {
  // Videos that were never opened are null and are skipped.
  for (EffectVideo* video :
       {mosaicVideo_.get(), magnifyVideo_.get(), emphasizeVideo_.get(), colorizeVideo_.get()})
    if (video) video->close();
}

}  // namespace zv
