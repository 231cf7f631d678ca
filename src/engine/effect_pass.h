// The object effects of the tracking run: the mosaic, emphasize, colorize and
// the magnifier, in that order. Which rectangle they get (the tracked object,
// the fixed clicked area, a box around the tracked point, or for a lost
// object the place the covering of a lost object chose), and the
// pictures they leave in WorkDir every frame: mosaik.bmp, emphasize.bmp,
// colorize.bmp and lupe.bmp (imagex.bmp holds the magnified window), and the
// videos mosaik.avi, emphasize.avi, colorize.avi and magnify.avi of those
// pictures.
#pragma once

#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "effects/colorize.h"
#include "effects/emphasize.h"
#include "effects/lost_cover.h"
#include "effects/magnify.h"
#include "engine/run_track.h"
#include "media/effect_video.h"
#include "plan/run_plan.h"

namespace zv {

// The tracked object of a template step.
struct TrackedObject {
  cv::Rect window;  // the matched window, or the template's size around the point
  bool found = false;
  bool zoomed = false;     // found at another scale than the first template's
  cv::Size firstTemplate;  // the template of the first step
};

// The effect videos of a run's effects, in the run's folder.
std::string mosaicVideoPath(const std::string& workDir, VideoFormat format = VideoFormat::kAvi);
std::string magnifyVideoPath(const std::string& workDir, VideoFormat format = VideoFormat::kAvi);
std::string emphasizeVideoPath(const std::string& workDir, VideoFormat format = VideoFormat::kAvi);
std::string colorizeVideoPath(const std::string& workDir, VideoFormat format = VideoFormat::kAvi);

// Removes the effects' pictures of the last frame from the run's folder:
// working files, whose frames the effect videos hold.
void removeEffectPictures(const RunPlan& plan);

// The mosaic and magnifier of the fixed area follow no tracker: in template
// tracking without a search limit the user may fix them on the clicked area.
bool fixedAreaEffects(const RunPlan& plan);
// The centroid trackers give a point, not an object: their effects use the
// effect box around that point.
bool pointBoxEffects(const RunPlan& plan);
// The whole-frame option of the colour panels: emphasize or colorize work on
// the clicked area of every frame and no tracker runs.
bool fixedColorArea(const RunPlan& plan);

class EffectPass {
 public:
  explicit EffectPass(const RunPlan& plan);
  bool active() const {
    return mosaic_ || magnify_.mode != kMagnifyOff || emphasizeVideo_ || colorizeVideo_;
  }

  // The forms of one frame. The magnifier paints into the frame; the colour
  // effects leave it as it is. `cover` is the covering's verdict on the
  // frame: the tracker's own rectangle (kTracked) keeps the effects as they
  // are without the covering, where a lost object gets the colour effects on
  // no area and the mosaic on none; a grown place or the whole frame takes
  // its area from the covering (onLostObject).
  void onObject(cv::Mat& frame, const TrackedObject& object, const CoverStep& cover);
  void onFixedArea(RunTrack& track, cv::Mat& frame);
  // `box`: the effect box of the frame, grown or shrunk with the object.
  void onPointBox(cv::Mat& frame, cv::Point centre, cv::Size box, const CoverStep& cover);
  // The colour effects on the clicked area, in place of a tracker.
  void onFixedColorArea(RunTrack& track, const cv::Mat& frame);

  // The picture of the frame that went into an effect video last, for a
  // watcher of the run; empty when the pass has no effect.
  const cv::Mat& lastPicture() const { return lastPicture_; }

  // Closes the effect videos.
  void finish();

 private:
  void onLostObject(cv::Mat& frame, const CoverStep& cover);
  void writeMosaic(const cv::Mat& picture);
  void writeColorEffects(const cv::Mat& frame, cv::Rect area);
  void writeMagnified(cv::Mat& frame, cv::Rect window, cv::Point centre, bool run);
  std::string inWorkDir(const char* name) const;

  std::string workDir_;
  ClickRectangle clicked_;
  cv::Size pointBox_;
  cv::Point fixedCentre_;
  cv::Mat lastPicture_;
  bool mosaic_ = false;
  int grain_ = 1;
  MagnifyOptions magnify_;
  std::unique_ptr<EffectVideo> mosaicVideo_;
  std::unique_ptr<EffectVideo> magnifyVideo_;
  ColorLookup colorSet_;
  int keyListMode_ = 0;
  std::vector<ColorizeRule> colorizeRules_;
  int colorizeGreyLimit_ = 0;
  std::unique_ptr<EffectVideo> emphasizeVideo_;
  std::unique_ptr<EffectVideo> colorizeVideo_;
};

}  // namespace zv
