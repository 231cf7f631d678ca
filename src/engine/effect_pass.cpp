/*
 * Writes the point-box, tracked-object, lost-object and fixed-area effects of one run into their
 * own videos and pictures in the run's folder. The constructor opens a video for each effect the
 * plan turns on, and only those calls write anything. For each frame, the caller picks one of
 * onObject, onPointBox, onFixedArea or onFixedColorArea. A box or object that is not tracked goes
 * to onLostObject instead. Every write saves the frame's picture under a fixed name, appends it to
 * its video and keeps it as lastPicture_; finish closes the open videos.
 */
#include "engine/effect_pass.h"

#include <filesystem>
#include <opencv2/imgcodecs.hpp>

#include "effects/effect_box.h"
#include "effects/mosaic.h"
#include "media/run_folder.h"
#include "state/run_file_names.h"
#include "state/work_dir.h"

namespace zv {

namespace {

// The point box's magnifier is left out only when the box sticks out of the
// frame on all four sides.
bool boxCoversFrame(cv::Rect box, cv::Size frame) {
  // Example: on a 640×480 frame, the box (-10,-10,700,500) sticks out on all four sides and gives
  // true; a box flush with one edge gives false.
  return box.x < 0 && box.y < 0 && box.x + box.width > frame.width &&
         box.y + box.height > frame.height;
}

// The video of an earlier run goes at once, so that the end of this run
// never presents it as this run's result.
std::unique_ptr<EffectVideo> openVideo(const RunPlan& plan, const std::string& path) {
  std::error_code error;
  // The error_code form keeps a missing or unremovable file from throwing; without a folder
  // nothing is removed.
  if (!plan.input.workDir.empty()) std::filesystem::remove(path, error);
  return std::make_unique<EffectVideo>(
      path, plan.input.frameRate, makeVideoSink(plan.output.videoFormat, plan.input.videoPath));
}

}  // namespace

std::string mosaicVideoPath(const std::string& workDir, VideoFormat format) {
  return workDirFile(workDir, videoFileName("mosaik.avi", format));
}

std::string magnifyVideoPath(const std::string& workDir, VideoFormat format) {
  return workDirFile(workDir, videoFileName("magnify.avi", format));
}

std::string emphasizeVideoPath(const std::string& workDir, VideoFormat format) {
  return workDirFile(workDir, videoFileName("emphasize.avi", format));
}

std::string colorizeVideoPath(const std::string& workDir, VideoFormat format) {
  return workDirFile(workDir, videoFileName("colorize.avi", format));
}

bool fixedAreaEffects(const RunPlan& plan) {
  return plan.effects.onFixedArea;
}

// Only the threshold, edge and multi-point modes follow a point with a box, and a fixed area takes
// precedence over it.
bool pointBoxEffects(const RunPlan& plan) {
  const bool centroidTracker = plan.mode == kThresholdTracking || plan.mode == kEdgeTracking ||
                               plan.mode == kMultiPointTracking;
  return centroidTracker && !fixedAreaEffects(plan);
}

// A fixed colour area counts only when at least one colour effect is also on.
bool fixedColorArea(const RunPlan& plan) {
  return plan.effects.colourOnFixedArea && (plan.effects.emphasize || plan.effects.colorize);
}

// A magnifier or mosaic video is opened whatever the mode; colour lookups and their videos only in
// template mode.
EffectPass::EffectPass(const RunPlan& plan)
    : workDir_(plan.input.workDir),
      clicked_(plan.object.clicked),
      pointBox_(plan.effects.pointBox),
      fixedCentre_(plan.effects.fixedAreaCentre),
      mosaic_(plan.effects.mosaic),
      grain_(plan.effects.mosaicCell),
      magnify_{plan.effects.magnifyMode, plan.effects.magnifyVariant,
               magnifyFactor(plan.effects.magnifyTenths)} {
  const EffectsPlan& e = plan.effects;
  const std::string& dir = plan.input.workDir;
  const VideoFormat format = plan.output.videoFormat;
  if (mosaic_) mosaicVideo_ = openVideo(plan, mosaicVideoPath(dir, format));
  if (magnify_.mode != kMagnifyOff) magnifyVideo_ = openVideo(plan, magnifyVideoPath(dir, format));
  // The colour effects belong to template runs, whose set-up picked the colours.
  if (plan.mode != kTemplateTracking) return;
  if (e.emphasize) {
    colorSet_ = colorLookup({e.emphasizeBlue, e.emphasizeGreen, e.emphasizeRed});
    keyListMode_ = e.greyChosenColours ? 1 : 0;
    emphasizeVideo_ = openVideo(plan, emphasizeVideoPath(dir, format));
  }
  if (e.colorize) {
    colorizeRules_ = colorizeRules(e.colorizeRules, e.colorizeRuleCount);
    colorizeGreyLimit_ = e.colorizeGreyLimit;
    colorizeVideo_ = openVideo(plan, colorizeVideoPath(dir, format));
  }
}

std::string EffectPass::inWorkDir(const char* name) const {
  return workDirFile(workDir_, name);
}

void EffectPass::writeColorEffects(const cv::Mat& frame, cv::Rect area) {
  if (emphasizeVideo_) {
    const cv::Mat picture = emphasize(frame, area, colorSet_, keyListMode_);
    cv::imwrite(inWorkDir(kEmphasizePictureFile), picture);
    emphasizeVideo_->write(picture);
    // When both colour effects run, the colorized picture is written second and so is the one
    // lastPicture_ keeps.
    lastPicture_ = picture;
  }
  if (colorizeVideo_) {
    const cv::Mat picture = colorize(frame, area, colorizeRules_, colorizeGreyLimit_);
    cv::imwrite(inWorkDir(kColorizePictureFile), picture);
    colorizeVideo_->write(picture);
    lastPicture_ = picture;
  }
}

void EffectPass::writeMosaic(const cv::Mat& picture) {
  cv::imwrite(inWorkDir(kMosaicPictureFile), picture);
  mosaicVideo_->write(picture);
  lastPicture_ = picture;
}

// `run` false still writes the frame as it is, so the magnifier video gets one picture per frame.
void EffectPass::writeMagnified(cv::Mat& frame, cv::Rect window, cv::Point centre, bool run) {
  const cv::Rect inside = window & cv::Rect({}, frame.size());
  if (run && !inside.empty()) {
    cv::imwrite(inWorkDir(kMagnifierInsideFile), frame(inside));
    // magnify changes `frame` itself, so anything drawn from `frame` after this call sees the
    // magnified picture.
    magnify(frame, inside, centre, magnify_);
  }
  cv::imwrite(inWorkDir(kMagnifierPictureFile), frame);
  magnifyVideo_->write(frame);
  lastPicture_ = frame;
}

// A lost object under the covering: every effect on its grown last place;
// past the limit the mosaic over the whole frame, and the colour effects and
// the magnifier stop (their videos still get the frame, as on a lost frame
// without the covering).
void EffectPass::onLostObject(cv::Mat& frame, const CoverStep& cover) {
  // Any kind other than kGrown, such as the whole-frame covering, gives the colour effects an
  // empty area and the magnifier no work.
  const bool grown = cover.kind == CoverKind::kGrown;
  const cv::Rect& a = cover.area;
  if (mosaic_) writeMosaic(mosaicRect(frame, a, grain_));
  writeColorEffects(frame, grown ? objectEffectArea(a) : cv::Rect());
  if (magnify_.mode != kMagnifyOff)
    writeMagnified(frame, a, a.tl() + cv::Point(a.width / 2, a.height / 2), grown);
}

// Any kind other than kTracked goes to the lost covering, so the object's window is used only for
// a tracked step.
void EffectPass::onObject(cv::Mat& frame, const TrackedObject& object, const CoverStep& cover) {
  if (cover.kind != CoverKind::kTracked) return onLostObject(frame, cover);
  if (mosaic_) {
    // A lost object without the covering leaves the mosaic frame bare; a zoomed object gets cells
    // scaled from its first template's size to its present window.
    if (!object.found)
      writeMosaic(frame);
    else if (object.zoomed)
      writeMosaic(
          mosaicZoomed(frame, object.window,
                       zoomedMosaicSteps(grain_, object.window.size(), object.firstTemplate)));
    else
      writeMosaic(mosaicRect(frame, object.window, grain_));
  }
  // A lost object gives the colour effects an empty area, as in onLostObject.
  writeColorEffects(frame, object.found ? objectEffectArea(object.window) : cv::Rect());
  // The magnifier is centred on the object, found or not.
  const cv::Rect& w = object.window;
  // The magnifier runs last because it draws into `frame`.
  if (magnify_.mode != kMagnifyOff)
    writeMagnified(frame, w, w.tl() + cv::Point(w.width / 2, w.height / 2), true);
}

// A fixed area reports its fixed centre as the tracked point on every frame, whatever the picture
// shows.
void EffectPass::onFixedArea(RunTrack& track, cv::Mat& frame) {
  track.trackedPoint = fixedCentre_;
  const ClickRectangle& r = clicked_;
  // The click corners are turned into a rectangle of width right − left and height bottom − top.
  if (mosaic_)
    writeMosaic(
        mosaicRect(frame, cv::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top), grain_));
  // The magnifier window starts at the click's top-left corner, takes the point box's size, and is
  // centred on the fixed centre, not on the middle of the click.
  if (magnify_.mode != kMagnifyOff)
    writeMagnified(frame, cv::Rect(cv::Point(r.left, r.top), pointBox_), fixedCentre_, true);
}

void EffectPass::onPointBox(cv::Mat& frame, cv::Point centre, cv::Size box,
                            const CoverStep& cover) {
  if (cover.kind != CoverKind::kTracked) return onLostObject(frame, cover);
  if (mosaic_) writeMosaic(mosaicPointBox(frame, centre, box, grain_));
  if (magnify_.mode != kMagnifyOff) {
    const cv::Rect window = pointBoxWindow(centre, box);
    // A window larger than the frame on every side still writes the frame, unmagnified.
    writeMagnified(frame, window, centre, !boxCoversFrame(window, frame.size()));
  }
}

void EffectPass::onFixedColorArea(RunTrack& track, const cv::Mat& frame) {
  const ClickRectangle& c = clicked_;
  writeColorEffects(frame, fixedEffectArea(c.left, c.top, c.right, c.bottom));
  // With nothing followed, the reported point is the tracked point.
  track.reportedPoint = track.trackedPoint;
}

void EffectPass::finish() {
  // Videos never opened are null and skipped; what close returns is not checked here.
  for (EffectVideo* video :
       {mosaicVideo_.get(), magnifyVideo_.get(), emphasizeVideo_.get(), colorizeVideo_.get()})
    if (video) video->close();
}

void removeEffectPictures(const RunPlan& plan) {
  const EffectsPlan& e = plan.effects;
  // The magnifier leaves two pictures, its whole frame and its inside, so both are listed under
  // its one switch.
  const std::pair<bool, const char*> pictures[] = {
      {e.mosaic, kMosaicPictureFile},
      {e.magnifyMode != kMagnifyOff, kMagnifierPictureFile},
      {e.magnifyMode != kMagnifyOff, kMagnifierInsideFile},
      {e.emphasize, kEmphasizePictureFile},
      {e.colorize, kColorizePictureFile}};
  // Without a run folder, no picture is removed.
  if (plan.input.workDir.empty()) return;
  for (const auto& [on, name] : pictures)
    if (on) removeRunFiles(plan.input.workDir, {name});
}

}  // namespace zv
